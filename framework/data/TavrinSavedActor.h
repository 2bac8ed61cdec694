#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// An actor (a player profile) the save system knows, as the system file lists it.
struct TavrinSavedActor {
  std::string ActorName;
  std::string Description;
  std::string AdditionalData;
  std::chrono::system_clock::time_point CreatedOn;
  std::chrono::system_clock::time_point LastSavedOn;

  /// The system file's compact JSON: an array with one object per actor, members
  /// "ActorName", "Description", "AdditionalData", "CreatedOn", "LastSavedOn" in that
  /// order, the dates in local ISO 8601 form with their UTC offset.
  static std::string ListToJson(const std::vector<TavrinSavedActor>& actors);
  /// The actors of a system file; a null description or additional data reads as "".
  /// None, with `error` saying why, when the text is not such a file.
  static std::optional<std::vector<TavrinSavedActor>> ListFromJson(std::string_view json, std::string& error);
};

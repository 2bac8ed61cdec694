/*
 * Keeps one play-time record in memory and moves it to and from its file as JSON. `Initialize` has
 * to come first: it fixes the path and creates the record that `Instance` hands out and `SaveData`
 * writes. `Update` changes only memory, so time added after the last `SaveData` is not in the
 * file.
 */
#include "framework/core/TavrinStatistics.h"

#include <charconv>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "framework/core/TavrinFile.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinFormat.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinPaths.h"

namespace {

std::optional<TavrinStatistics>& Stored() {
  static std::optional<TavrinStatistics> statistics;
  return statistics;
}

std::filesystem::path& StoredPath() {
  static std::filesystem::path path;
  return path;
}

}  // namespace

TavrinStatistics* TavrinStatistics::Instance() { return Stored() ? &*Stored() : nullptr; }

void TavrinStatistics::Initialize() {
  // Reading again would replace the time counted so far with the older value from the file.
  if (Stored()) {
    TavrinLogger::LogError("TavrinStatistics already initialized!");
    return;
  }
  TavrinLogger::LogInformation("Initializing TavrinStatistics!");
  StoredPath() = TavrinPaths::InPersistentData(FILE_NAME);
  std::optional<TavrinStatistics> loaded;
  if (std::filesystem::exists(StoredPath())) {
    const auto text = TavrinFile::ReadAllText(StoredPath(), false);
    if (text) {
      loaded = FromJson(*text);
      if (!loaded) TavrinFileSystem::KeepAsBad(StoredPath(), "is no statistics record, it starts at 0 seconds");
    }
  }
  Stored() = loaded.value_or(TavrinStatistics());
}

bool TavrinStatistics::SaveData() {
  if (!Stored()) return false;
  return TavrinFile::WriteAllText(StoredPath(), Stored()->ToJson(), false);
}

void TavrinStatistics::Update(double unscaledDeltaSeconds) {
  _totalPlayedSeconds += static_cast<float>(unscaledDeltaSeconds);
}

std::string TavrinStatistics::ToJson() const {
  // The float's own shortest form (0.1, not 0.100000001490116).
  const std::string shortest = TavrinFormat::ToString(_totalPlayedSeconds);
  double seconds = 0.0;
  // Reading the short text as a double gives the double nearest to 0.1, which `dump` writes as
  // 0.1; a plain cast would carry the float's rounding into the file.
  std::from_chars(shortest.data(), shortest.data() + shortest.size(), seconds);
  nlohmann::ordered_json json;
  json["TotalPlayedSeconds"] = seconds;
  return json.dump();
}

std::optional<TavrinStatistics> TavrinStatistics::FromJson(std::string_view text) {
  // With `false`, broken text gives a discarded value instead of an exception, and that value is
  // no object either.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  TavrinStatistics statistics;
  // A missing member leaves 0 seconds, but one of the wrong type rejects the whole record.
  if (const auto seconds = json.find("TotalPlayedSeconds"); seconds != json.end()) {
    if (!seconds->is_number()) return std::nullopt;
    statistics._totalPlayedSeconds = seconds->get<float>();
  }
  return statistics;
}

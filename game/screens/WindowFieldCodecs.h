/*
 * Lets the two window enums be used as component fields by converting them to and from names in
 * the scene's JSON. Reading checks the name and reports an error text on failure; writing gives
 * the name back.
 */
#pragma once

// Window values in scene files, written by their member names ("Game", "Settings").

#include <string>

#include "engine/scene/FieldCodec.h"
#include "framework/core/TavrinWindowNames.h"
#include "framework/core/TavrinWindows.h"

namespace engine {

template <>
struct FieldCodec<TavrinWindows> {
  static bool Read(const nlohmann::json& json, TavrinWindows& value, FieldReadContext&, std::string& error) {
    // The type is checked first because `get<std::string>()` throws on a value that is not a
    // string; a number thus ends in the error below.
    const auto parsed = json.is_string() ? TavrinWindowNames::ParseWindow(json.get<std::string>()) : std::nullopt;
    // On failure `value` is left untouched, so the field keeps what it had.
    if (!parsed) {
      error = "expected a window name (MainMenu, Game, Credits, PreviousWindow, ...)";
      return false;
    }
    value = *parsed;
    return true;
  }
  static nlohmann::json Write(const TavrinWindows& value, const FieldWriteContext&) {
    return TavrinWindowNames::Name(value);
  }
};

// `PreviousWindow` is a name in both enums, so the field's type, not the text, decides which one
// is meant.
template <>
struct FieldCodec<TavrinChildWindows> {
  static bool Read(const nlohmann::json& json, TavrinChildWindows& value, FieldReadContext&, std::string& error) {
    const auto parsed = json.is_string() ? TavrinWindowNames::ParseChildWindow(json.get<std::string>()) : std::nullopt;
    if (!parsed) {
      error = "expected a child window name (Settings, Pause, InformationScreen, PreviousWindow, ...)";
      return false;
    }
    value = *parsed;
    return true;
  }
  static nlohmann::json Write(const TavrinChildWindows& value, const FieldWriteContext&) {
    return TavrinWindowNames::Name(value);
  }
};

}  // namespace engine

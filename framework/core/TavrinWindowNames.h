#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/TavrinWindows.h"

/// The window values by their member names ("MainMenu", "Pause", ...), as scene names,
/// log lines and scripts write them.
class TavrinWindowNames {
 public:
  /// The member name; a value without one is written as its number.
  static std::string Name(TavrinWindows window);
  static std::string Name(TavrinChildWindows childWindow);
  /// None for a name that is no member (names are compared exactly).
  static std::optional<TavrinWindows> ParseWindow(std::string_view name);
  static std::optional<TavrinChildWindows> ParseChildWindow(std::string_view name);
  /// Every member name in value order, separated by spaces, for messages.
  static std::string ListWindows();
  static std::string ListChildWindows();
};

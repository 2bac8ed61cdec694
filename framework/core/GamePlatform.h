#pragma once

#include <string_view>
#include <optional>

#include "framework/core/Platform.h"

/// The platform the program runs on.
class GamePlatform {
 public:
  /// The real platform (`Linux`, `Win64`, `OsX`, `Android` or `iOS`), found on the first
  /// read, unless an override was set.
  static Platform CurrentPlatform();

  /// Makes the program behave as the build for another platform, from now on: the
  /// command line's "--platform android" runs the phone paths on a desktop.
  static void OverrideCurrentPlatform(Platform platform);

  /// The platform of a command-line name ("android", "linux", "windows", "macos", "ios"),
  /// compared without regard to case; none for another name.
  static std::optional<Platform> FromName(std::string_view name);
};

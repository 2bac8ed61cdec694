/*
 * Answers which platform the program runs on from one process-wide value that the override and the
 * detection through SDL both write. Detection runs only while that value is Unknown, so an
 * override holds until the next one. Command-line names go through a table of their own, whose
 * spellings differ from SDL's.
 */
#include "framework/core/GamePlatform.h"

#include <SDL_platform.h>

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, Platform>, 5> PLATFORM_NAMES{{
    {"android", Platform::Android},
    {"ios", Platform::iOS},
    {"linux", Platform::Linux},
    {"macos", Platform::OsX},
    {"windows", Platform::Win64},
}};

Platform& Stored() {
  static Platform platform = Platform::Unknown;
  return platform;
}

// SDL names the platform it was built for: "Linux", "Windows", "Mac OS X", "Android", "iOS".
Platform RealPlatform() {
  const std::string_view name = SDL_GetPlatform();
  if (name == "Android") return Platform::Android;
  if (name == "iOS") return Platform::iOS;
  if (name == "Windows") return Platform::Win64;
  if (name == "Mac OS X") return Platform::OsX;
  if (name == "Linux") return Platform::Linux;
  return Platform::Unknown;
}

}  // namespace

Platform GamePlatform::CurrentPlatform() {
  // Overriding with Unknown therefore brings detection back on the next read.
  if (Stored() == Platform::Unknown) Stored() = RealPlatform();
  return Stored();
}

void GamePlatform::OverrideCurrentPlatform(Platform platform) { Stored() = platform; }

std::optional<Platform> GamePlatform::FromName(std::string_view name) {
  std::string lower(name);
  // The inner cast is needed: std::tolower is undefined for negative values, which a plain char
  // beyond ASCII can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [platformName, platform] : PLATFORM_NAMES) {
    if (platformName == lower) return platform;
  }
  return std::nullopt;
}

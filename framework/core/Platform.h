#pragma once

#include <cstdint>

/// Target platforms as bit flags; the composite members are unions of the others.
enum class Platform : std::int32_t {
  Unknown = 0,
  Editor = 1,
  Win64 = 2,
  OsX = 4,
  Linux = 8,
  Computer = 14,
  Steam = 32,
  iOS = 1024,
  Android = 2048,
  Mobile = 3072,
  Ps3 = 1048576,
  Ps4 = 2097152,
  Playstation = 3145728,
  Xbox360 = 33554432,
  XboxOne = 67108864,
  Xbox = 100663296,
};

constexpr Platform operator|(Platform a, Platform b) {
  return static_cast<Platform>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

class PlatformEnumExtensions {
 public:
  /// Whether the two values share at least one flag: `IsOfPlatform(current, Mobile)` is
  /// the phone test.
  static constexpr bool IsOfPlatform(Platform platform, Platform target) {
    return (static_cast<std::int32_t>(platform) & static_cast<std::int32_t>(target)) != 0;
  }
};

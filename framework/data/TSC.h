#pragma once

#include <cstdint>
#include <string>

/// Save-container categories: each configured container's id is one of these values.
enum class TSC : std::uint8_t {
  Settings = 0,
  GlobalAutomatic = 1,
  GlobalManual = 2,
  PlayerAutomatic = 3,
  PlayerManual = 4,
  /// Every container; never the id of a container.
  All = 255,
};

/// The member's name; the number for a value that names none.
std::string ToString(TSC category);

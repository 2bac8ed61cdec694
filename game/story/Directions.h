#pragma once

#include <cstdint>

#include "game/story/EnumNames.h"

/// Facings and sides. The husband only ever faces `Left` or `Right`; the side of a zone
/// he stands on is `Up`, `Left`, `Down` or `Right`; the diagonals are never produced.
enum class Directions : std::uint8_t {
  Up = 0,
  Left = 1,
  Down = 2,
  Right = 3,
  UpLeft = 4,
  DownLeft = 5,
  DownRight = 6,
  UpRight = 7,
};

template <>
struct EnumNames<Directions> {
  static constexpr std::array<std::pair<std::string_view, Directions>, 8> TABLE{{
      {"Up", Directions::Up},
      {"Left", Directions::Left},
      {"Down", Directions::Down},
      {"Right", Directions::Right},
      {"UpLeft", Directions::UpLeft},
      {"DownLeft", Directions::DownLeft},
      {"DownRight", Directions::DownRight},
      {"UpRight", Directions::UpRight},
  }};
};

#pragma once

#include <cstdint>

#include "game/story/EnumNames.h"

/// Where the husband arrives in an act: the child "Spawn" + the value's name of the
/// act's "Spawns" object (SpawnLeft, SpawnRight, ...). `None` leaves him where he is.
enum class SpawnPositions : std::int32_t { None = 0, Left = 1, Right = 2, Top = 3, Bottom = 4, Default = 5 };

template <>
struct EnumNames<SpawnPositions> {
  static constexpr std::array<std::pair<std::string_view, SpawnPositions>, 6> TABLE{{
      {"None", SpawnPositions::None},
      {"Left", SpawnPositions::Left},
      {"Right", SpawnPositions::Right},
      {"Top", SpawnPositions::Top},
      {"Bottom", SpawnPositions::Bottom},
      {"Default", SpawnPositions::Default},
  }};
};

#pragma once

#include <cstdint>

#include "game/story/EnumNames.h"

/// Where the mirror room's story stands: before Jonas first talks to the mirror, while
/// the beasts are shown and heard, once all of them are heard (the mirror speaks), and
/// after the mirror has broken. The mirror's animator reads the value as "State".
enum class MirrorStates : std::int32_t {
  BeforeBeastsHighlighted = 0,
  AfterBeastsHighlighted = 1,
  AfterJonasTalkedToAllBeasts = 2,
  Cracked = 3,
};

template <>
struct EnumNames<MirrorStates> {
  static constexpr std::array<std::pair<std::string_view, MirrorStates>, 4> TABLE{{
      {"BeforeBeastsHighlighted", MirrorStates::BeforeBeastsHighlighted},
      {"AfterBeastsHighlighted", MirrorStates::AfterBeastsHighlighted},
      {"AfterJonasTalkedToAllBeasts", MirrorStates::AfterJonasTalkedToAllBeasts},
      {"Cracked", MirrorStates::Cracked},
  }};
};

#pragma once

#include <cstdint>

#include "game/story/EnumNames.h"

/// Which conversation of a beast is said: the house's (`Act_2`), the mirror's and the
/// door's (`Act_3`), or a special one.
enum class BeastSpeechPrefixes : std::int32_t { Act_2 = 0, Act_3 = 1, Special = 2 };

template <>
struct EnumNames<BeastSpeechPrefixes> {
  static constexpr std::array<std::pair<std::string_view, BeastSpeechPrefixes>, 3> TABLE{{
      {"Act_2", BeastSpeechPrefixes::Act_2},
      {"Act_3", BeastSpeechPrefixes::Act_3},
      {"Special", BeastSpeechPrefixes::Special},
  }};
};

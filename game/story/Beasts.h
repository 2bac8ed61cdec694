/*
 * Defines the beasts and the names they are read and written by. GameManager keeps these values in
 * a set, so a beast counts once until the set is cleared. A new beast needs a table row as well as
 * a value: without one, NameOf writes its number, which EnumFromName cannot read back.
 */
#pragma once

#include <cstdint>

#include "game/story/EnumNames.h"

/// The seventeen beasts, the states of mind Jonas talks to.
enum class Beasts : std::int32_t {
  Addiction = 0,
  Anxiety = 1,
  Burden = 2,
  Decay = 3,
  Guilt = 4,
  Hopelessness = 5,
  Manipulative = 6,
  Memory = 7,
  Neuroticism = 8,
  Panic = 9,
  Paranoia = 10,
  Reclusion = 11,
  Regret = 12,
  Resignation = 13,
  SelfDenial = 14,
  SelfLoathing = 15,
  Suppression = 16,
};

template <>
struct EnumNames<Beasts> {
  // Keep the size equal to the rows: a spare entry would be an empty name paired with value 0,
  // Addiction.
  static constexpr std::array<std::pair<std::string_view, Beasts>, 17> TABLE{{
      {"Addiction", Beasts::Addiction},
      {"Anxiety", Beasts::Anxiety},
      {"Burden", Beasts::Burden},
      {"Decay", Beasts::Decay},
      {"Guilt", Beasts::Guilt},
      {"Hopelessness", Beasts::Hopelessness},
      {"Manipulative", Beasts::Manipulative},
      {"Memory", Beasts::Memory},
      {"Neuroticism", Beasts::Neuroticism},
      {"Panic", Beasts::Panic},
      {"Paranoia", Beasts::Paranoia},
      {"Reclusion", Beasts::Reclusion},
      {"Regret", Beasts::Regret},
      {"Resignation", Beasts::Resignation},
      {"SelfDenial", Beasts::SelfDenial},
      {"SelfLoathing", Beasts::SelfLoathing},
      {"Suppression", Beasts::Suppression},
  }};
};

#pragma once

#include <cstdint>

#include "game/story/EnumNames.h"

/// The acts of the story. The name of each value is also the name of its scene and of
/// the act object inside it. The nine `Act_2_…` values are the house's rooms, a 3 x 3
/// grid by row (Top, Middle, Bottom) and column (Left, Center, Right).
enum class Acts : std::int32_t {
  None = 0,
  Act_0_Prologue = 1,
  Act_1_Bedroom = 2,
  Act_2_Top_Left = 3,
  Act_2_Top_Center = 4,
  Act_2_Top_Right = 5,
  Act_2_Middle_Left = 6,
  Act_2_Middle_Center = 7,
  Act_2_Middle_Right = 8,
  Act_2_Bottom_Left = 9,
  Act_2_Bottom_Center = 10,
  Act_2_Bottom_Right = 11,
  Act_3_Mirror = 12,
  Act_3_Door = 13,
  Act_4_Ending = 14,
};

template <>
struct EnumNames<Acts> {
  static constexpr std::array<std::pair<std::string_view, Acts>, 15> TABLE{{
      {"None", Acts::None},
      {"Act_0_Prologue", Acts::Act_0_Prologue},
      {"Act_1_Bedroom", Acts::Act_1_Bedroom},
      {"Act_2_Top_Left", Acts::Act_2_Top_Left},
      {"Act_2_Top_Center", Acts::Act_2_Top_Center},
      {"Act_2_Top_Right", Acts::Act_2_Top_Right},
      {"Act_2_Middle_Left", Acts::Act_2_Middle_Left},
      {"Act_2_Middle_Center", Acts::Act_2_Middle_Center},
      {"Act_2_Middle_Right", Acts::Act_2_Middle_Right},
      {"Act_2_Bottom_Left", Acts::Act_2_Bottom_Left},
      {"Act_2_Bottom_Center", Acts::Act_2_Bottom_Center},
      {"Act_2_Bottom_Right", Acts::Act_2_Bottom_Right},
      {"Act_3_Mirror", Acts::Act_3_Mirror},
      {"Act_3_Door", Acts::Act_3_Door},
      {"Act_4_Ending", Acts::Act_4_Ending},
  }};
};

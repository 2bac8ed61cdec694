#pragma once

#include <cstdint>

/// The axis along which the gesture manager classifies drags and swipes.
enum class GestureDirections : std::int32_t { Vertical = 0, Horizontal = 1 };

#pragma once

#include <cstdint>

/// The direction of a drag, fixed when the drag begins. A finger whose drag has not
/// begun holds the unnamed value 0.
enum class SwipeDirection : std::int32_t { Right = 1, Left = 2, Up = 3, Down = 4 };

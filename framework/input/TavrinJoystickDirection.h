#pragma once

#include <cstdint>

/// The sector a joystick is pushed into: eight of 45 degrees, counter-clockwise from the
/// positive horizontal axis, `Right` centred on 0 degrees; `None` inside the dead zone
/// and while released.
enum class TavrinJoystickDirection : std::int32_t {
  None = -1,
  Right = 0,
  TopRight = 1,
  Top = 2,
  TopLeft = 3,
  Left = 4,
  BottomLeft = 5,
  Bottom = 6,
  BottomRight = 7,
};

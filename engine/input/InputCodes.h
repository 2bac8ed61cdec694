#pragma once

#include <cstdint>

namespace engine {

/// A key by its place on the keyboard, whatever the layout prints on it. The values are
/// the USB usage codes the platform layer reports (SDL's scancodes), so every key has a
/// value even where no name is given here.
enum class Key : int {
  Unknown = 0,
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Insert = 73,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  KeypadEnter = 88,
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  LeftGui = 227,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
  RightGui = 231,
};
inline constexpr int KEY_COUNT = 512;

enum class MouseButton : std::uint8_t { Left, Middle, Right, X1, X2 };
inline constexpr int MOUSE_BUTTON_COUNT = 5;

/// Where a finger is in its course. Began, Moved and Ended come from the platform;
/// Stationary is a frame in which a finger that is down did not move. Canceled is a
/// touch the system took away (a call came in, the app lost focus).
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// Buttons of a game pad as the controller mapping names them (SDL's order and names).
enum class PadButton : std::uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
};
inline constexpr int PAD_BUTTON_COUNT = 21;

/// Axes of a game pad. Sticks run -1..1 with the vertical axes pointing up; triggers 0..1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
inline constexpr int PAD_AXIS_COUNT = 6;

}  // namespace engine

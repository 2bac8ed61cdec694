#pragma once

#include <cstdint>
#include <variant>

#include "engine/input/InputCodes.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The window or the system asks the game to close.
struct QuitRequested {};
/// The application went to the background (minimised, phone screen off) or came back.
struct ApplicationPaused {
  bool paused = true;
};
/// The window gained or lost the keyboard focus.
struct FocusChanged {
  bool focused = true;
};

// Positions are in pixels of the drawing surface, measured from its bottom-left corner
// with the vertical axis pointing up, as the game measures the screen.

struct KeyChanged {
  Key key = Key::Unknown;
  bool down = true;
};
struct MouseButtonChanged {
  MouseButton button = MouseButton::Left;
  bool down = true;
  Vector2 position;
};
struct MouseMoved {
  Vector2 position;
};
/// Wheel steps: positive y away from the user, positive x to the right.
struct MouseWheelMoved {
  Vector2 delta;
};
/// One finger's change. `fingerId` is the platform's own id for the finger while it is
/// down; `phase` is Began, Moved, Ended or Canceled (Stationary is never sent).
struct TouchChanged {
  std::int64_t fingerId = 0;
  Vector2 position;
  TouchPhase phase = TouchPhase::Began;
};
/// A game pad appeared or went away; `padId` names it for as long as it is connected.
struct PadConnected {
  int padId = 0;
};
struct PadDisconnected {
  int padId = 0;
};
struct PadButtonChanged {
  int padId = 0;
  PadButton button = PadButton::A;
  bool down = true;
};
/// A raw axis value (no dead zone): sticks -1..1 with the vertical axes pointing up,
/// triggers 0..1.
struct PadAxisMoved {
  int padId = 0;
  PadAxis axis = PadAxis::LeftX;
  float value = 0.0f;
};

/// What a backend reports in a frame. Real events and injected ones (scripted play) are
/// the same values and take the same path from here on.
using PlatformEvent = std::variant<QuitRequested, ApplicationPaused, FocusChanged, KeyChanged, MouseButtonChanged,
                                   MouseMoved, MouseWheelMoved, TouchChanged, PadConnected, PadDisconnected,
                                   PadButtonChanged, PadAxisMoved>;

}  // namespace engine

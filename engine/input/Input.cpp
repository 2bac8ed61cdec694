/*
 * Turns platform events into the per-frame state of keyboard, mouse, touches and pads that the
 * queries read. BeginFrame must run before a frame's events, as it clears the one-frame down and
 * up bits and drops finished fingers; Apply then passes each event to the state it changes. When
 * the mouse acts as a touch, its left button also goes through ApplyTouch under a reserved finger
 * id, so both sources share one list. Pad queries combine all pads, and the input map is loaded on
 * first request.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include <SDL.h>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

// The mouse's finger, when the mouse acts as one; no platform uses this id for a finger.
constexpr std::int64_t MOUSE_FINGER = std::numeric_limits<std::int64_t>::min();

bool IsStick(PadAxis axis) { return axis != PadAxis::TriggerLeft && axis != PadAxis::TriggerRight; }

// The other axis of the same stick, with which the dead zone is measured.
PadAxis Partner(PadAxis axis) {
  switch (axis) {
    case PadAxis::LeftX: return PadAxis::LeftY;
    case PadAxis::LeftY: return PadAxis::LeftX;
    case PadAxis::RightX: return PadAxis::RightY;
    case PadAxis::RightY: return PadAxis::RightX;
    default: return axis;
  }
}

}  // namespace

// A report that repeats the current state is dropped, so a repeating key sets no new down. A press
// and release within one frame leave held false but both down and up set, so a quick tap is still
// seen.
template <std::size_t N>
void Input::Transitions<N>::Set(std::size_t index, bool isDown) {
  if (isDown == held.test(index)) return;
  held.set(index, isDown);
  (isDown ? down : up).set(index);
}

Input::Input(const Resources& resources) : _resources(resources) {}

Input::~Input() = default;

void Input::BeginFrame() {
  _keys.ClearFrame();
  _mouse.ClearFrame();
  for (Pad& pad : _pads) pad.buttons.ClearFrame();
  _wheel = {};
  // Removal comes before the phase update: fingers that ended last frame go now, while one with a
  // pending end becomes Ended below and stays listed for this whole frame.
  std::erase_if(_touches, [](const TouchSlot& slot) {
    return slot.touch.phase == TouchPhase::Ended || slot.touch.phase == TouchPhase::Canceled;
  });
  for (TouchSlot& slot : _touches) {
    slot.touch.deltaPosition = {};
    slot.touch.phase = slot.endPending ? slot.pendingPhase : TouchPhase::Stationary;
    slot.endPending = false;
  }
}

void Input::Apply(const PlatformEvent& event) {
  std::visit(
      [this](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, KeyChanged>) {
          _keys.Set(Index(value.key), value.down);
        } else if constexpr (std::is_same_v<T, MouseButtonChanged>) {
          ApplyMouseButton(value);
        } else if constexpr (std::is_same_v<T, MouseMoved>) {
          _mousePosition = value.position;
          if (_mouseAsTouch && _mouse.held.test(static_cast<std::size_t>(MouseButton::Left))) {
            ApplyTouch({MOUSE_FINGER, value.position, TouchPhase::Moved});
          }
        } else if constexpr (std::is_same_v<T, MouseWheelMoved>) {
          _wheel += value.delta;
        } else if constexpr (std::is_same_v<T, TouchChanged>) {
          ApplyTouch(value);
        } else if constexpr (std::is_same_v<T, FocusChanged>) {
          ApplyFocus(value.focused);
        } else if constexpr (std::is_same_v<T, PadConnected>) {
          PadById(value.padId);
        } else if constexpr (std::is_same_v<T, PadDisconnected>) {
          std::erase_if(_pads, [&](const Pad& pad) { return pad.id == value.padId; });
        } else if constexpr (std::is_same_v<T, PadButtonChanged>) {
          PadById(value.padId).buttons.Set(static_cast<std::size_t>(value.button), value.down);
        } else if constexpr (std::is_same_v<T, PadAxisMoved>) {
          PadById(value.padId).axes[static_cast<std::size_t>(value.axis)] = std::clamp(value.value, -1.0f, 1.0f);
        }
      },
      event);
}

void Input::ApplyMouseButton(const MouseButtonChanged& change) {
  _mousePosition = change.position;
  // Read before Set changes it, since only a real change of the left button may start or end the
  // mouse's finger.
  const bool wasHeld = _mouse.held.test(static_cast<std::size_t>(change.button));
  _mouse.Set(static_cast<std::size_t>(change.button), change.down);
  if (!_mouseAsTouch || change.button != MouseButton::Left || wasHeld == change.down) return;
  ApplyTouch({MOUSE_FINGER, change.position, change.down ? TouchPhase::Began : TouchPhase::Ended});
}

void Input::ApplyTouch(const TouchChanged& change) {
  // Finished fingers are passed over, because a platform id may come back in the same frame and
  // then needs a slot of its own.
  auto slot = std::find_if(_touches.begin(), _touches.end(), [&](const TouchSlot& candidate) {
    return candidate.platformId == change.fingerId && candidate.touch.phase != TouchPhase::Ended &&
           candidate.touch.phase != TouchPhase::Canceled;
  });
  if (change.phase == TouchPhase::Began) {
    if (slot != _touches.end()) return;
    TouchSlot added;
    added.platformId = change.fingerId;
    added.touch = {FreeFingerId(), change.position, {}, TouchPhase::Began};
    _touches.push_back(added);
    return;
  }
  // Moves and ends of a finger that never began here (it was down before) are ignored.
  if (slot == _touches.end() || slot->endPending) return;
  Touch& touch = slot->touch;
  // Movement adds up over a frame's events: going from x 10 to 14 and then to 17 gives 4 + 3 = 7.
  touch.deltaPosition += change.position - touch.position;
  touch.position = change.position;
  if (change.phase == TouchPhase::Moved) {
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
    return;
  }
  const TouchPhase ending = change.phase == TouchPhase::Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  if (touch.phase == TouchPhase::Began) {
    slot->endPending = true;
    slot->pendingPhase = ending;
  } else {
    touch.phase = ending;
  }
}

// Fingers that have ended count as taken until BeginFrame drops them. With ids 0 and 2 in the list
// the result is 1.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(_touches.begin(), _touches.end(), [id](const TouchSlot& slot) { return slot.touch.fingerId == id; });
    if (!taken) return id;
  }
}

void Input::SetMouseAsTouch(bool enabled) {
  if (enabled == _mouseAsTouch) return;
  // A finger the mouse put down must not outlive the switch.
  if (!enabled && _mouse.held.test(static_cast<std::size_t>(MouseButton::Left))) {
    ApplyTouch({MOUSE_FINGER, _mousePosition, TouchPhase::Canceled});
  }
  _mouseAsTouch = enabled;
}

void Input::ApplyFocus(bool focused) {
  if (focused == _focused) return;
  _focused = focused;
  if (focused) return;
  _keys.ReleaseAll();
  // This has to come before the mouse's ReleaseAll, which clears the held bit tested here.
  if (_mouseAsTouch && _mouse.held.test(static_cast<std::size_t>(MouseButton::Left))) {
    ApplyTouch({MOUSE_FINGER, _mousePosition, TouchPhase::Canceled});
  }
  _mouse.ReleaseAll();
}

// An unknown id gets a new pad with nothing pressed and its axes at 0. The reference points into
// the vector, so it must not be kept once a pad is added or removed.
Input::Pad& Input::PadById(int id) {
  for (Pad& pad : _pads) {
    if (pad.id == id) return pad;
  }
  Pad& added = _pads.emplace_back();
  added.id = id;
  return added;
}

bool Input::GetPadButton(PadButton button) const {
  return std::any_of(_pads.begin(), _pads.end(), [button](const Pad& pad) { return pad.buttons.held.test(static_cast<std::size_t>(button)); });
}

bool Input::GetPadButtonDown(PadButton button) const {
  return std::any_of(_pads.begin(), _pads.end(), [button](const Pad& pad) { return pad.buttons.down.test(static_cast<std::size_t>(button)); });
}

bool Input::GetPadButtonUp(PadButton button) const {
  return std::any_of(_pads.begin(), _pads.end(), [button](const Pad& pad) { return pad.buttons.up.test(static_cast<std::size_t>(button)); });
}

float Input::DeadZoned(const Pad& pad, PadAxis axis) const {
  const float value = pad.axes[static_cast<std::size_t>(axis)];
  // Past its dead zone a trigger starts again from 0: a value of 0.525 gives 0.475 / 0.95 = 0.5.
  if (!IsStick(axis)) return value < TRIGGER_DEAD_ZONE ? 0.0f : (value - TRIGGER_DEAD_ZONE) / (1.0f - TRIGGER_DEAD_ZONE);
  // Radial: the stick's whole deflection decides, so a diagonal is not cut to an axis.
  const float other = pad.axes[static_cast<std::size_t>(Partner(axis))];
  // The cap serves only the stretching; the direction below uses the uncapped length. With both
  // axes at 1 the length 1.41 counts as 1, and each axis returns about 0.71.
  const float length = std::min(std::sqrt(value * value + other * other), 1.0f);
  if (length <= _stickDeadZone || length == 0.0f) return 0.0f;
  // With a dead zone of 0.2, x at 0.6 and y at 0 give 0.4 / 0.8 = 0.5 for x.
  const float stretched = (length - _stickDeadZone) / (1.0f - _stickDeadZone);
  return value / std::sqrt(value * value + other * other) * stretched;
}

float Input::GetPadAxis(PadAxis axis) const {
  float strongest = 0.0f;
  for (const Pad& pad : _pads) {
    const float value = DeadZoned(pad, axis);
    // The comparison is strict, so of two equally deflected pads the first listed wins; the sign
    // is kept.
    if (std::fabs(value) > std::fabs(strongest)) strongest = value;
  }
  return strongest;
}

// The upper bound keeps the divisor in DeadZoned, 1 minus the dead zone, at about 0.05 or more.
void Input::SetStickDeadZone(float deadZone) { _stickDeadZone = std::clamp(deadZone, 0.0f, 0.95f); }

void Input::SetCursorVisible(bool visible) {
  _cursorVisible = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

Vector2 Input::ReferencePointToScreen(Vector2 referencePoint) const {
  return _referenceToScreen ? _referenceToScreen(referencePoint) : referencePoint;
}

InputMap& Input::Map() {
  // A failed load also leaves a map, one without players, so the asset is not read again.
  if (!_map) _map = std::make_unique<InputMap>(InputMap::Load(*this, _resources, INPUT_MAP_ASSET));
  return *_map;
}

InputPlayer* Input::FindPlayer(std::string_view name) { return Map().FindPlayer(name); }

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiSystem.h"

class TavrinJoystick;

/// The on-screen sticks by identifier, and which finger holds which stick. While at
/// least one stick is registered (and input is enabled), the manager follows the touch
/// gestures (`TavrinGestureManager`, made on demand): a finger that touches down on a
/// stick takes hold of it, its moves drive it and its lift releases it.
///
/// Class-wide state for the whole run; main thread only.
class TavrinJoystickManager {
 public:
  static constexpr const char* VERSION = "0.1.0";

  /// Registered sticks by `JoystickId`; a later stick with the same identifier
  /// replaces the earlier one.
  static std::map<std::string, engine::Ref<TavrinJoystick>, std::less<>>& Joysticks();
  /// The stick each finger holds.
  static std::map<int, engine::Ref<TavrinJoystick>>& ActiveJoysticks();
  /// The one list every touch-down hit test fills.
  static std::vector<engine::RaycastResult>& RaycastResults();

  /// Logs, subscribes to the gestures with the first stick, warns when the identifier is
  /// taken, and stores the stick under it.
  static void RegisterJoystick(TavrinJoystick& joystick);
  /// Releases the stick and drops the fingers that hold it; removes the entry under its
  /// identifier (whichever stick that is) and unsubscribes when none is left.
  static void UnregisterJoystick(TavrinJoystick& joystick);
  /// The stick registered under `name`, or null.
  static TavrinJoystick* GetJoystick(std::string_view name);

  /// Whether the manager follows the gestures (initially true). Switching it off lets
  /// go of them; switching it on takes them up again.
  static bool IsInputEnabled();
  static void SetIsInputEnabled(bool enabled);

  /// The game's input switch: while it reads false, a new finger takes hold of no stick
  /// (fingers already holding one go on). The game's input manager sets it; until then
  /// every finger may.
  static void SetGameInputSwitch(std::function<bool()> isGameInputEnabled);

  /// Subscribes the three handlers to the gestures, each at most once at a time.
  static void ActivateHandlers();
  static void DeactivateHandlers();

  static void HandleOnFingerDown(int fingerId, engine::Vector2 fingerPos);
  static void HandleOnDragMove(int fingerId, engine::Vector2 fingerPos, engine::Vector2 delta);
  static void HandleOnFingerUp(int fingerId, engine::Vector2 fingerPos);

  /// Forgets every stick, finger and switch, as a new run finds them (for programs and
  /// tests that start several runs in one process).
  static void Reset();
};

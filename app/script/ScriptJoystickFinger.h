#pragma once

#include <cstdint>

#include "app/script/ScriptSteering.h"
#include "engine/math/Vector2.h"

class TavrinJoystick;

namespace app {

/// A finger on the phone's on-screen joystick "Game", as a player's thumb works it: put
/// down in the middle of the stick's touch area (the stick comes to the finger), slid
/// off a little so the touch counts as a drag, then held off the stick's centre in the
/// direction asked for, past the dead zone by the share of the travel to the rim that
/// the strength asks for. The stick reports only a direction, so the game reads every
/// movement at full strength.
///
/// The finger is lifted when let go, and also when the stick did not take it (it goes
/// down only while game input is on, and the stick must be on screen): a finger left
/// on the screen would be taken by the speech screen for a tap.
class ScriptJoystickFinger final : public ScriptSteering {
 public:
  engine::Vector2 Hold(engine::Engine& engine, engine::Vector2 movement) override;
  void Release(engine::Engine& engine) override;
  bool IsHeld() const override { return _stage != Stage::Up; }

 private:
  enum class Stage { Up, Down, Sliding, Steering };

  /// The stick is on screen and a finger holds it.
  static bool IsTaken(const TavrinJoystick& joystick);
  void MoveTo(engine::Engine& engine, engine::Vector2 screen);

  Stage _stage = Stage::Up;
  engine::Vector2 _centre;
  engine::Vector2 _position;
};

}  // namespace app

#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class Engine;
}

namespace app {

/// How the script steers Jonas as the player of the build it runs as: with the left
/// stick of a game pad on desktops, with a finger on the on-screen joystick on phones.
/// The walker and `face` ask for a movement each frame and let go when they are done.
class ScriptSteering {
 public:
  virtual ~ScriptSteering() = default;

  /// The pad stick on desktops, the joystick finger on phones; none, with `error` set,
  /// when the input map cannot be steered that way.
  static std::unique_ptr<ScriptSteering> ForPlatform(engine::Engine& engine, std::string& error);

  /// Asks for a movement this frame (each axis -1..1, longer cut to length 1) and returns
  /// the movement the game reads from it in this frame, which may differ: zero while a
  /// finger is still taking hold, full strength from a stick that reads only a direction.
  virtual engine::Vector2 Hold(engine::Engine& engine, engine::Vector2 movement) = 0;
  /// Lets go; nothing when nothing is held.
  virtual void Release(engine::Engine& engine) = 0;
  virtual bool IsHeld() const = 0;
};

}  // namespace app

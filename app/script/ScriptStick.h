#pragma once

#include <optional>
#include <string>

#include "app/script/ScriptSteering.h"
#include "engine/input/InputCodes.h"
#include "engine/math/Vector2.h"

namespace engine {
class Input;
}  // namespace engine

namespace app {

/// The left stick of the script's game pad, held so that the story's move actions
/// ("Move Horizontal", "Move Vertical" of the player "Lumenhold") read a chosen value,
/// as a player's thumb would hold it: the values are made raw again (the bindings' scale
/// taken off, the stick's round dead zone put back), so the game reads exactly the
/// movement asked for.
class ScriptStick final : public ScriptSteering {
 public:
  /// The pad the `pad` command uses too.
  static constexpr int SCRIPT_PAD = -1;

  /// None, with `error` set, when a move action has no pad axis binding.
  static std::optional<ScriptStick> ForMoveActions(engine::Input& input, std::string& error);

  /// A longer movement is cut to length 1 (a stick goes no further); the game reads the
  /// movement asked for in the same frame.
  engine::Vector2 Hold(engine::Engine& engine, engine::Vector2 movement) override;
  /// Back to the middle.
  void Release(engine::Engine& engine) override;
  bool IsHeld() const override { return _held; }

 private:
  struct Axis {
    engine::PadAxis axis = engine::PadAxis::LeftX;
    float scale = 1.0f;
  };
  ScriptStick(Axis horizontal, Axis vertical) : _horizontal(horizontal), _vertical(vertical) {}

  Axis _horizontal;
  Axis _vertical;
  bool _connected = false;
  bool _held = false;
};

}  // namespace app

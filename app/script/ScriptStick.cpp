/*
 * Works backwards from the movement the game should read to the raw axis values that produce it,
 * and injects those as pad events. ForMoveActions finds the axis and scale behind each move
 * action. Hold uses them to send a deflection, and Release sends both axes back to zero.
 */
#include "app/script/ScriptStick.h"

#include <cmath>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/story/InputManager.h"

namespace app {

namespace {

constexpr float PAD_AXIS_STEPS = 32767.0f;

}  // namespace

std::optional<ScriptStick> ScriptStick::ForMoveActions(engine::Input& input, std::string& error) {
  const engine::InputPlayer* player = input.FindPlayer(InputManager::PLAYER_NAME);
  const auto axisOf = [player](const char* actionName) -> std::optional<Axis> {
    const engine::InputAction* action = player != nullptr ? player->FindAction(actionName) : nullptr;
    if (action == nullptr) return std::nullopt;
    for (const engine::InputBinding& binding : action->bindings) {
      // The first pad axis with a usable scale wins; zero is passed over because Hold divides by
      // the scale.
      if (const auto* pad = std::get_if<engine::PadAxisBinding>(&binding); pad && pad->scale != 0.0f) {
        return Axis{pad->axis, pad->scale};
      }
    }
    return std::nullopt;
  };
  const auto horizontal = axisOf(InputManager::ACTION_MOVE_HORIZONTAL);
  const auto vertical = axisOf(InputManager::ACTION_MOVE_VERTICAL);
  if (!horizontal || !vertical) {
    error = std::string("the input map's player '") + InputManager::PLAYER_NAME + "' has no pad axis for '" +
            (horizontal ? InputManager::ACTION_MOVE_VERTICAL : InputManager::ACTION_MOVE_HORIZONTAL) + "'";
    return std::nullopt;
  }
  return ScriptStick(*horizontal, *vertical);
}

engine::Vector2 ScriptStick::Hold(engine::Engine& engine, engine::Vector2 movement) {
  // Undoes the binding's scale: with a scale of -1, a movement of 0.5 needs the axis at -0.5.
  const engine::Vector2 stick{movement.x / _horizontal.scale, movement.y / _vertical.scale};
  const float length = stick.Length();
  // Must come before the division by length below.
  if (length == 0.0f) {
    Release(engine);
    return {};
  }
  engine::Platform& platform = engine.GetPlatform();
  const engine::Input& input = engine.GetInput();
  // The input reads a stick's whole deflection past the dead zone, stretched to 0..1.
  const float deadZone = input.StickDeadZone();
  // With a dead zone of 0.2, a length of 0.5 becomes 0.2 + 0.5 * 0.8 = 0.6, and a length of 1 or
  // more becomes 1.
  engine::Vector2 raw = stick / length * (deadZone + std::min(length, 1.0f) * (1.0f - deadZone));
  // A pad reports its axes in steps of 1/32767.
  raw = {std::round(raw.x * PAD_AXIS_STEPS) / PAD_AXIS_STEPS, std::round(raw.y * PAD_AXIS_STEPS) / PAD_AXIS_STEPS};
  // The pad is announced before its first axis event and stays connected after Release, so later
  // holds skip this.
  if (!_connected) platform.Inject(engine::PadConnected{SCRIPT_PAD});
  _connected = true;
  platform.Inject(engine::PadAxisMoved{SCRIPT_PAD, _horizontal.axis, raw.x});
  platform.Inject(engine::PadAxisMoved{SCRIPT_PAD, _vertical.axis, raw.y});
  _held = true;
  // At scales of 1, a movement of (3, 4) has length 5 and is returned as (0.6, 0.8).
  return length > 1.0f ? movement / length : movement;
}

void ScriptStick::Release(engine::Engine& engine) {
  // Keeps repeated zero movements from sending events each frame.
  if (!_held) return;
  engine::Platform& platform = engine.GetPlatform();
  platform.Inject(engine::PadAxisMoved{SCRIPT_PAD, _horizontal.axis, 0.0f});
  platform.Inject(engine::PadAxisMoved{SCRIPT_PAD, _vertical.axis, 0.0f});
  _held = false;
}

}  // namespace app

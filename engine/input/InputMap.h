#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputCodes.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input;
class Resources;

/// One way to drive an action. An axis reads a key pair or a pad button pair as -1, 0
/// or 1 (both held: 0), a pad axis as its value; a button reads a key or pad button.
struct KeyPairBinding {
  Key negative = Key::Unknown;
  Key positive = Key::Unknown;
};
struct PadButtonPairBinding {
  PadButton negative = PadButton::DPadLeft;
  PadButton positive = PadButton::DPadRight;
};
struct PadAxisBinding {
  PadAxis axis = PadAxis::LeftX;
  /// -1 turns the axis around.
  float scale = 1.0f;
};
struct KeyBinding {
  Key key = Key::Unknown;
};
struct PadButtonBinding {
  PadButton button = PadButton::A;
};
using InputBinding = std::variant<KeyPairBinding, PadButtonPairBinding, PadAxisBinding, KeyBinding, PadButtonBinding>;

struct InputAction {
  enum class Type { Axis, Button };
  std::string name;
  Type type = Type::Axis;
  std::vector<InputBinding> bindings;
};

/// A named set of actions read from the current frame's input. Lookups by name allocate
/// nothing; an action the player does not have reads as 0 or not pressed, with one
/// warning per name.
class InputPlayer {
 public:
  InputPlayer(const Input& input, std::string name, std::vector<InputAction> actions)
      : _input(input), _name(std::move(name)), _actions(std::move(actions)) {}

  const std::string& Name() const { return _name; }
  const std::vector<InputAction>& Actions() const { return _actions; }
  const InputAction* FindAction(std::string_view name) const;

  /// The strongest of the action's bindings (largest magnitude), -1..1.
  float GetAxis(std::string_view action) const;
  /// Two axes as one vector, each axis on its own (the diagonal is not shortened).
  Vector2 GetAxis2D(std::string_view horizontal, std::string_view vertical) const;
  /// Held by any binding.
  bool GetButton(std::string_view action) const;
  /// A binding went down, or up, in this frame.
  bool GetButtonDown(std::string_view action) const;
  bool GetButtonUp(std::string_view action) const;

 private:
  const InputAction* Lookup(std::string_view name, InputAction::Type type) const;

  const Input& _input;
  std::string _name;
  std::vector<InputAction> _actions;
  mutable std::vector<std::string> _warned;
};

/// The players of the game and their actions, from a configuration asset:
///   {"players": [{"name": "Lumenhold", "actions": [
///     {"name": "Move Horizontal", "type": "Axis", "bindings": [
///       {"negativeKey": "Left", "positiveKey": "Right"},
///       {"negativePadButton": "dpleft", "positivePadButton": "dpright"},
///       {"padAxis": "leftx"}, {"padAxis": "lefty", "scale": -1}]},
///     {"name": "Talk", "type": "Button", "bindings": [{"key": "Space"}, {"padButton": "a"}]}]}]}
/// Key names are the platform's ("Space", "Return", "Left"), pad names the controller
/// mapping's ("a", "dpleft", "leftx"). A broken binding is logged and left out.
class InputMap {
 public:
  /// Reads the asset; a missing or broken one gives an empty map and an error line.
  static InputMap Load(const Input& input, const Resources& resources, std::string_view assetName);
  /// Reads a parsed document; `source` names it in error lines.
  static InputMap FromJson(const Input& input, const nlohmann::json& document, std::string_view source);

  /// Null, with a warning, for a name the map does not have.
  InputPlayer* FindPlayer(std::string_view name);
  const std::vector<InputPlayer>& Players() const { return _players; }

 private:
  std::vector<InputPlayer> _players;
};

}  // namespace engine

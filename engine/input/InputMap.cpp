/*
 * Builds players, actions and bindings from a JSON document and answers axis and button queries by
 * name. Load fetches the document, FromJson builds the players, and ReadAction and ReadBinding
 * check the parts; a fault is logged and reading goes on with what remains. A query passes through
 * Lookup, which finds the action by name and type, and then asks Input about the action's
 * bindings, so no key or pad state is kept here. An axis takes its strongest binding, and a button
 * needs just one that matches.
 */
#include "engine/input/InputMap.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Both keys held cancel out, 1 - 1 = 0, which reads the same as neither.
float KeyPair(const Input& input, Key negative, Key positive) {
  return (input.GetKey(positive) ? 1.0f : 0.0f) - (input.GetKey(negative) ? 1.0f : 0.0f);
}

float PadPair(const Input& input, PadButton negative, PadButton positive) {
  return (input.GetPadButton(positive) ? 1.0f : 0.0f) - (input.GetPadButton(negative) ? 1.0f : 0.0f);
}

float AxisValue(const Input& input, const InputBinding& binding) {
  if (const auto* keys = std::get_if<KeyPairBinding>(&binding)) return KeyPair(input, keys->negative, keys->positive);
  if (const auto* buttons = std::get_if<PadButtonPairBinding>(&binding)) return PadPair(input, buttons->negative, buttons->positive);
  // A negative scale flips the axis, and the clamp keeps a large one in range: 0.6 * -2 = -1.2
  // becomes -1.
  if (const auto* axis = std::get_if<PadAxisBinding>(&binding)) return std::clamp(input.GetPadAxis(axis->axis) * axis->scale, -1.0f, 1.0f);
  return 0.0f;
}

enum class ButtonQuery { Held, Down, Up };

bool ButtonValue(const Input& input, const InputBinding& binding, ButtonQuery query) {
  if (const auto* key = std::get_if<KeyBinding>(&binding)) {
    switch (query) {
      case ButtonQuery::Held: return input.GetKey(key->key);
      case ButtonQuery::Down: return input.GetKeyDown(key->key);
      case ButtonQuery::Up: return input.GetKeyUp(key->key);
    }
  }
  if (const auto* pad = std::get_if<PadButtonBinding>(&binding)) {
    switch (query) {
      case ButtonQuery::Held: return input.GetPadButton(pad->button);
      case ButtonQuery::Down: return input.GetPadButtonDown(pad->button);
      case ButtonQuery::Up: return input.GetPadButtonUp(pad->button);
    }
  }
  return false;
}

// Each binding is judged on its own: while one key of the action is held, pressing a second makes
// Down true again. A null action, which a failed Lookup gives, reads as not pressed.
bool AnyButton(const Input& input, const InputAction* action, ButtonQuery query) {
  if (action == nullptr) return false;
  return std::any_of(action->bindings.begin(), action->bindings.end(),
                     [&](const InputBinding& binding) { return ButtonValue(input, binding, query); });
}

// Reads one binding; `error` says what is wrong with it.
std::optional<InputBinding> ReadBinding(const nlohmann::json& json, InputAction::Type type, std::string& error) {
  // An absent field gives nothing and leaves `error` alone, while a field of the wrong type sets
  // it. The pair branches below rely on this difference to choose their message.
  auto name = [&](const char* field) -> std::optional<std::string> {
    auto found = json.find(field);
    if (found == json.end()) return std::nullopt;
    if (!found->is_string()) {
      error = std::string("'") + field + "' must be a name";
      return std::nullopt;
    }
    return found->get<std::string>();
  };
  auto key = [&](const char* field) -> std::optional<Key> {
    const auto text = name(field);
    if (!text) return std::nullopt;
    const auto parsed = KeyFromName(*text);
    if (!parsed) error = "no key is called '" + *text + "'";
    return parsed;
  };
  auto button = [&](const char* field) -> std::optional<PadButton> {
    const auto text = name(field);
    if (!text) return std::nullopt;
    const auto parsed = PadButtonFromName(*text);
    if (!parsed) error = "no pad button is called '" + *text + "'";
    return parsed;
  };
  if (!json.is_object()) {
    error = "a binding must be an object";
    return std::nullopt;
  }
  if (type == InputAction::Type::Button) {
    // If both fields are present, 'key' decides and 'padButton' is not looked at.
    if (json.contains("key")) {
      if (const auto parsed = key("key")) return KeyBinding{*parsed};
    } else if (json.contains("padButton")) {
      if (const auto parsed = button("padButton")) return PadButtonBinding{*parsed};
    } else {
      error = "a button binding needs 'key' or 'padButton'";
    }
    return std::nullopt;
  }
  if (json.contains("negativeKey") || json.contains("positiveKey")) {
    const auto negative = key("negativeKey");
    // The second key is read only if the first raised no error, so the first message is not
    // overwritten. The caller must therefore pass in an empty `error`, or the positive key would
    // be skipped.
    const auto positive = error.empty() ? key("positiveKey") : std::nullopt;
    if (negative && positive) return KeyPairBinding{*negative, *positive};
    if (error.empty()) error = "a key pair needs 'negativeKey' and 'positiveKey'";
  } else if (json.contains("negativePadButton") || json.contains("positivePadButton")) {
    const auto negative = button("negativePadButton");
    const auto positive = error.empty() ? button("positivePadButton") : std::nullopt;
    if (negative && positive) return PadButtonPairBinding{*negative, *positive};
    if (error.empty()) error = "a pad button pair needs 'negativePadButton' and 'positivePadButton'";
  } else if (json.contains("padAxis")) {
    const auto text = name("padAxis");
    const auto axis = text ? PadAxisFromName(*text) : std::nullopt;
    const auto scale = json.find("scale");
    if (!axis) {
      // A 'padAxis' that is not text has already set `error`, and that message is kept.
      if (error.empty()) error = "no pad axis is called '" + text.value_or("") + "'";
    } else if (scale != json.end() && !scale->is_number()) {
      error = "'scale' must be a number";
    } else {
      return PadAxisBinding{*axis, scale != json.end() ? scale->get<float>() : 1.0f};
    }
  } else {
    error = "an axis binding needs a key pair, a pad button pair or 'padAxis'";
  }
  return std::nullopt;
}

std::optional<InputAction> ReadAction(const nlohmann::json& json, std::string_view where) {
  // The order matters: `contains` has to succeed before operator[] is used, which on a const
  // object requires the key to exist.
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
    log::Error(std::string(where) + ": an action needs a 'name'");
    return std::nullopt;
  }
  InputAction action;
  action.name = json["name"].get<std::string>();
  const std::string here = std::string(where) + ": action '" + action.name + "'";
  const std::string type = json.value("type", "");
  if (type == "Axis") {
    action.type = InputAction::Type::Axis;
  } else if (type == "Button") {
    action.type = InputAction::Type::Button;
  } else {
    log::Error(here + ": 'type' must be Axis or Button");
    return std::nullopt;
  }
  const auto bindings = json.find("bindings");
  if (bindings == json.end() || !bindings->is_array()) {
    log::Error(here + ": 'bindings' must be a list");
    // The action is kept without bindings, so Lookup still finds it and it reads as 0 or not
    // pressed without a further warning.
    return action;
  }
  for (std::size_t i = 0; i < bindings->size(); ++i) {
    std::string error;
    if (auto binding = ReadBinding((*bindings)[i], action.type, error)) {
      action.bindings.push_back(*binding);
    } else {
      log::Error(here + ": binding " + std::to_string(i + 1) + ": " + error);
    }
  }
  return action;
}

}  // namespace

// Names must match exactly. Of two actions with the same name the first wins, even if only the
// second has the type Lookup wants.
const InputAction* InputPlayer::FindAction(std::string_view name) const {
  for (const InputAction& action : _actions) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

// An action of the wrong type counts as missing. Names already warned about are remembered, so a
// query repeated every frame logs one line. Only the name is stored, so one reported as an axis
// stays silent when later asked for as a button.
const InputAction* InputPlayer::Lookup(std::string_view name, InputAction::Type type) const {
  const InputAction* action = FindAction(name);
  if (action != nullptr && action->type == type) return action;
  if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
    _warned.emplace_back(name);
    log::Warning("Input player '" + _name + "' has no " + (type == InputAction::Type::Axis ? "axis" : "button") +
                 " action '" + std::string(name) + "'");
  }
  return nullptr;
}

float InputPlayer::GetAxis(std::string_view name) const {
  const InputAction* action = Lookup(name, InputAction::Type::Axis);
  if (action == nullptr) return 0.0f;
  float strongest = 0.0f;
  for (const InputBinding& binding : action->bindings) {
    const float value = AxisValue(_input, binding);
    // Bindings compete and are not added up, so two of them at 1 still give 1. On a tie the
    // earlier binding wins: 1 followed by -1 gives 1.
    if (std::fabs(value) > std::fabs(strongest)) strongest = value;
  }
  return strongest;
}

// The axes are read separately and the result is not normalized, so both at 1 give a length of
// about 1.41.
Vector2 InputPlayer::GetAxis2D(std::string_view horizontal, std::string_view vertical) const {
  return {GetAxis(horizontal), GetAxis(vertical)};
}

bool InputPlayer::GetButton(std::string_view name) const {
  return AnyButton(_input, Lookup(name, InputAction::Type::Button), ButtonQuery::Held);
}

bool InputPlayer::GetButtonDown(std::string_view name) const {
  return AnyButton(_input, Lookup(name, InputAction::Type::Button), ButtonQuery::Down);
}

bool InputPlayer::GetButtonUp(std::string_view name) const {
  return AnyButton(_input, Lookup(name, InputAction::Type::Button), ButtonQuery::Up);
}

InputMap InputMap::Load(const Input& input, const Resources& resources, std::string_view assetName) {
  const auto document = resources.LoadConfig(assetName);
  if (!document) {
    log::Error("Input map '" + std::string(assetName) + "' cannot be read; no input player exists");
    return {};
  }
  return FromJson(input, *document, assetName);
}

InputMap InputMap::FromJson(const Input& input, const nlohmann::json& document, std::string_view source) {
  InputMap map;
  const std::string where = "Input map '" + std::string(source) + "'";
  const auto players = document.is_object() ? document.find("players") : document.end();
  if (!document.is_object() || players == document.end() || !players->is_array()) {
    log::Error(where + ": 'players' must be a list");
    return map;
  }
  for (const nlohmann::json& player : *players) {
    if (!player.is_object() || !player.contains("name") || !player["name"].is_string()) {
      log::Error(where + ": a player needs a 'name'");
      continue;
    }
    const std::string name = player["name"].get<std::string>();
    std::vector<InputAction> actions;
    const auto list = player.find("actions");
    if (list == player.end() || !list->is_array()) {
      // The player is still added below, without actions, so FindPlayer finds it and its queries
      // read as 0 or not pressed.
      log::Error(where + ": player '" + name + "': 'actions' must be a list");
    } else {
      for (const nlohmann::json& entry : *list) {
        if (auto action = ReadAction(entry, where + ": player '" + name + "'")) actions.push_back(std::move(*action));
      }
    }
    map._players.emplace_back(input, name, std::move(actions));
  }
  return map;
}

// Of players with the same name the first wins. Unlike Lookup, this logs its warning again on
// every failed call.
InputPlayer* InputMap::FindPlayer(std::string_view name) {
  for (InputPlayer& player : _players) {
    if (player.Name() == name) return &player;
  }
  log::Warning("The input map has no player '" + std::string(name) + "'");
  return nullptr;
}

}  // namespace engine

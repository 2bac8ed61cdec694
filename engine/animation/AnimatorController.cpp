/*
 * Turns animator JSON into a controller in which states and parameters refer to each other by
 * checked index, not by name. Load finds and parses the asset, FromJson passes the document to
 * Read, and Read fills the parameters, the states, the entry and the transitions in that order.
 * The order matters, because the entry and the transitions are looked up in the lists filled
 * before them. The first failure stops the reading and is logged with the asset's name, and the
 * half-filled controller is dropped.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using Test = AnimatorController::Condition::Test;
using Type = AnimatorController::ParameterType;

std::optional<Type> ParseType(const std::string& text) {
  if (text == "Int") return Type::Int;
  if (text == "Bool") return Type::Bool;
  if (text == "Float") return Type::Float;
  if (text == "Trigger") return Type::Trigger;
  return std::nullopt;
}

// The parameter's type decides which words are legal, so "Set" on a Bool is refused just like a
// misspelt word. Animator can therefore test the stored float without looking at the type again.
std::optional<Test> ParseTest(const std::string& text, Type type) {
  const bool number = type == Type::Int || type == Type::Float;
  if (type == Type::Bool && text == "True") return Test::True;
  if (type == Type::Bool && text == "False") return Test::False;
  if (type == Type::Trigger && text == "Set") return Test::Set;
  if (number && text == "Equals") return Test::Equals;
  if (number && text == "NotEquals") return Test::NotEquals;
  if (number && text == "Greater") return Test::Greater;
  if (number && text == "Less") return Test::Less;
  return std::nullopt;
}

// Reads the document; `error` says what is wrong when it returns false.
bool Read(const nlohmann::json& document, AnimatorController& controller, std::string& error) {
  // The comma operator sets `error` and then returns false in one statement; the failures below
  // use the same form.
  if (!document.is_object()) return error = "expected an object", false;
  // A missing list reads as an empty one. An entry that is not an object makes `value` throw,
  // which FromJson catches and reports.
  for (const auto& entry : document.value("parameters", nlohmann::json::array())) {
    AnimatorController::Parameter parameter;
    parameter.name = entry.value("name", "");
    const auto type = ParseType(entry.value("type", ""));
    if (parameter.name.empty() || !type) return error = "a parameter needs a name and a type (Int, Bool, Float, Trigger)", false;
    parameter.type = *type;
    const auto value = entry.find("default");
    if (value != entry.end()) {
      // Either JSON kind ends up as a float, so true becomes 1 and a Bool may also be given as 0
      // or 1.
      if (value->is_boolean()) parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
      else if (value->is_number()) parameter.defaultValue = value->get<float>();
      else return error = "parameter '" + parameter.name + "': 'default' must be a number or true/false", false;
    }
    controller.parameters.push_back(std::move(parameter));
  }
  for (const auto& entry : document.value("states", nlohmann::json::array())) {
    AnimatorController::State state;
    state.name = entry.value("name", "");
    if (state.name.empty()) return error = "a state needs a name", false;
    const auto sprites = entry.find("sprites");
    // An empty list has to be refused here, because Animator takes the frame number modulo the
    // sprite count and indexes the list without a check.
    if (sprites == entry.end() || !sprites->is_array() || sprites->empty()) return error = "state '" + state.name + "' needs a list of sprites", false;
    for (const auto& sprite : *sprites) {
      if (!sprite.is_string()) return error = "state '" + state.name + "': sprites are names", false;
      state.sprites.push_back(sprite.get<std::string>());
    }
    state.framesPerSecond = entry.value("framesPerSecond", state.framesPerSecond);
    state.loop = entry.value("loop", state.loop);
    // The negated comparison refuses NaN as well. At a rate of 0 a state would stay on its first
    // sprite and never count as ended, and a negative rate would give negative frame numbers.
    if (!(state.framesPerSecond > 0.0f)) return error = "state '" + state.name + "': framesPerSecond must be above 0", false;
    controller.states.push_back(std::move(state));
  }
  if (controller.states.empty()) return error = "no states", false;
  // A missing "entry" reads as the empty name, which matches no state because unnamed ones were
  // refused above.
  const auto entryState = controller.FindState(document.value("entry", ""));
  if (!entryState) return error = "'entry' must name a state", false;
  controller.entry = *entryState;
  for (const auto& entry : document.value("transitions", nlohmann::json::array())) {
    AnimatorController::Transition transition;
    const std::string from = entry.value("from", "");
    const std::string to = entry.value("to", "");
    const auto fromState = controller.FindState(from);
    const auto toState = controller.FindState(to);
    // The wildcard is accepted only as the source; the target must be a real state. As a source,
    // "*" means any state even if a state has that name.
    if ((from != "*" && !fromState) || !toState) return error = "transition '" + from + "' -> '" + to + "': no such state", false;
    transition.from = from == "*" ? AnimatorController::ANY_STATE : *fromState;
    transition.to = *toState;
    transition.afterEnd = entry.value("afterEnd", false);
    for (const auto& condition : entry.value("conditions", nlohmann::json::array())) {
      const std::string name = condition.value("parameter", "");
      const auto parameter = controller.FindParameter(name);
      if (!parameter) return error = "transition '" + from + "' -> '" + to + "': no parameter '" + name + "'", false;
      const auto test = ParseTest(condition.value("is", ""), controller.parameters[*parameter].type);
      if (!test) return error = "transition '" + from + "' -> '" + to + "': condition on '" + name + "' does not fit its type", false;
      // A number test without a "value" compares with 0. The bool and trigger tests ignore the
      // field.
      transition.conditions.push_back({*parameter, *test, condition.value("value", 0.0f)});
    }
    controller.transitions.push_back(std::move(transition));
  }
  return true;
}

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document, std::string_view source) {
  AnimatorController controller;
  std::string error;
  bool ok = false;
  try {
    ok = Read(document, controller, error);
  } catch (const nlohmann::json::exception& exception) {
    // A value of the wrong kind (a name that is a number, say).
    error = exception.what();
  }
  if (!ok) {
    log::Error("Animator '" + std::string(source) + "': " + error);
    return std::nullopt;
  }
  return controller;
}

void AnimatorController::RegisterKind(Resources& resources) { resources.RegisterKind("animator", {"animations", {".json"}}); }

std::optional<AnimatorController> AnimatorController::Load(const Resources& resources, std::string_view name) {
  const auto path = resources.Find("animator", name);
  // An unknown name and a file that gives no text both end in the same "not found" error.
  const auto text = path ? ReadFile(*path) : std::nullopt;
  if (!text) {
    log::Error("Animator '" + std::string(name) + "' not found");
    return std::nullopt;
  }
  std::string error;
  const auto document = ParseContentJson(*text, error);
  if (!document) {
    log::Error("Animator '" + std::string(name) + "': " + error);
    return std::nullopt;
  }
  return FromJson(*document, name);
}

// The first match wins, so a second parameter of the same name cannot be reached by name.
// Conditions and Animator's values keep the returned index, so the list must not be reordered once
// it has been read.
std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace engine

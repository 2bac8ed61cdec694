#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources;

/// A state machine of sprite sequences, read from an "animator" asset
/// (content/animations/NAME.json):
///   {"parameters": [{"name": "IsWalking", "type": "Bool"}, {"name": "Direction", "type": "Int", "default": 3}],
///    "entry": "Idle",
///    "states": [{"name": "Idle", "sprites": ["walker/idle"], "framesPerSecond": 8, "loop": true}, ...],
///    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "IsWalking", "is": "True"}]},
///                    {"from": "*", "to": "Hurt", "conditions": [{"parameter": "Hit", "is": "Set"}]},
///                    {"from": "Hurt", "to": "Idle", "afterEnd": true}]}
/// Parameter types: Int, Bool, Float, Trigger. Conditions: "True"/"False" for a bool,
/// "Set" for a trigger, "Equals"/"NotEquals"/"Greater"/"Less" with a "value" for numbers.
/// "from": "*" is a transition from any state. Transitions are tried in file order.
struct AnimatorController {
  enum class ParameterType { Int, Bool, Float, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0.0f;
  };
  struct State {
    std::string name;
    std::vector<std::string> sprites;
    float framesPerSecond = 10.0f;
    bool loop = true;
  };
  struct Condition {
    enum class Test { True, False, Set, Equals, NotEquals, Greater, Less };
    std::size_t parameter = 0;
    Test test = Test::True;
    float value = 0.0f;
  };
  static constexpr std::size_t ANY_STATE = static_cast<std::size_t>(-1);
  struct Transition {
    std::size_t from = ANY_STATE;
    std::size_t to = 0;
    std::vector<Condition> conditions;
    /// Only once the state's sequence has played to its end (not for looping states).
    bool afterEnd = false;
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::size_t entry = 0;

  /// Makes the "animator" assets known: content/animations/NAME.json.
  static void RegisterKind(Resources& resources);
  /// Absent, with an error naming the asset and what is wrong, for a missing or broken one.
  static std::optional<AnimatorController> Load(const Resources& resources, std::string_view name);
  static std::optional<AnimatorController> FromJson(const nlohmann::json& document, std::string_view source);

  std::optional<std::size_t> FindParameter(std::string_view name) const;
  std::optional<std::size_t> FindState(std::string_view name) const;
};

}  // namespace engine

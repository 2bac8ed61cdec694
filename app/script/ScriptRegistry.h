#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct Options;
class LogWatch;

/// What commands and conditions work on: the running engine, through the same inputs
/// and queries a player or the engine itself has.
struct ScriptContext {
  engine::Engine& engine;
  const Options& options;
  LogWatch& log;
};

/// A condition, checked each frame it is waited for.
using Condition = std::function<bool(ScriptContext&)>;

/// The result of one frame of a command.
struct StepResult {
  enum class State { Running, Done, Failed };
  State state = State::Done;
  std::string message;

  static StepResult Running() { return {State::Running, {}}; }
  static StepResult Done() { return {State::Done, {}}; }
  static StepResult Failed(std::string message) { return {State::Failed, std::move(message)}; }
};

class ScriptCommand {
 public:
  virtual ~ScriptCommand() = default;
  /// Called once per frame, before the frame runs, until it is done or failed.
  virtual StepResult Step(ScriptContext& context) = 0;
};

/// The commands and conditions scripts may use. Each is made when the script is read,
/// so a misspelt command or a wrong argument stops the run before it starts.
class ScriptRegistry {
 public:
  using Words = std::vector<std::string>;
  using CommandFactory = std::function<std::unique_ptr<ScriptCommand>(const Words& arguments, ScriptContext&, std::string& error)>;
  using ConditionFactory = std::function<Condition(const Words& arguments, ScriptContext&, std::string& error)>;

  void AddCommand(std::string name, CommandFactory factory) { _commands[std::move(name)] = std::move(factory); }
  /// `arity` words follow the condition's name.
  void AddCondition(std::string name, std::size_t arity, ConditionFactory factory) {
    _conditions[std::move(name)] = {arity, std::move(factory)};
  }

  std::unique_ptr<ScriptCommand> MakeCommand(const Words& words, ScriptContext& context, std::string& error) const;
  /// Reads a condition from the front of `words` (`not` negates the next one); sets
  /// `used` to the number of words it took.
  Condition MakeCondition(const Words& words, std::size_t& used, ScriptContext& context, std::string& error) const;

 private:
  struct ConditionEntry {
    std::size_t arity = 0;
    ConditionFactory factory;
  };
  std::map<std::string, CommandFactory, std::less<>> _commands;
  std::map<std::string, ConditionEntry, std::less<>> _conditions;
};

/// Registers the commands and conditions of every part of the game.
void RegisterScriptCommands(ScriptRegistry& registry);

}  // namespace app

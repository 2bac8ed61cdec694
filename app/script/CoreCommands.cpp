// The commands every script can use: waiting, checking and quitting, and the
// conditions about the log, scenes and objects.
#include <charconv>

#include "app/script/CommandSets.h"
#include "app/script/LogWatch.h"
#include "app/script/ScriptRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace app {

namespace {

// Used when `wait-until` is given no time of its own.
constexpr double DEFAULT_WAIT_UNTIL_SECONDS = 30.0;

// The whole word must be a number: "5s" stops at the s and is refused. A NaN is refused too,
// because it fails the comparison with zero.
bool ParseSeconds(const std::string& word, double& seconds) {
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, seconds);
  return result.ec == std::errc() && result.ptr == end && seconds >= 0.0;
}

/// Simulated seconds as the player lives them: real time, which pausing does not stop.
double Now(ScriptContext& context) { return context.engine.GetTime().RealTimeSinceStart(); }

// The deadline is set in the first Step, not at construction, so the time counts from when the
// script reaches the command.
class WaitCommand final : public ScriptCommand {
 public:
  explicit WaitCommand(double seconds) : _seconds(seconds) {}
  StepResult Step(ScriptContext& context) override {
    if (!_until) _until = Now(context) + _seconds;
    // The small margin absorbs rounding in summed frame times; without it a wait could last one
    // frame too long. `wait 0` is done in its first Step.
    return Now(context) + 1e-9 >= *_until ? StepResult::Done() : StepResult::Running();
  }

 private:
  double _seconds;
  std::optional<double> _until;
};

// Tests its condition once per Step until it holds or the time runs out. The condition comes
// before the deadline, so one that turns true just as the time ends still succeeds, and a timeout
// of 0 still allows one test.
class WaitUntilCommand final : public ScriptCommand {
 public:
  WaitUntilCommand(Condition condition, double timeoutSeconds) : _condition(std::move(condition)), _timeout(timeoutSeconds) {}
  StepResult Step(ScriptContext& context) override {
    if (!_until) _until = Now(context) + _timeout;
    if (_condition(context)) return StepResult::Done();
    if (Now(context) >= *_until) return StepResult::Failed("not true after " + std::to_string(_timeout) + " s");
    return StepResult::Running();
  }

 private:
  Condition _condition;
  double _timeout;
  std::optional<double> _until;
};

// Unlike WaitUntilCommand it gives the condition a single chance, in the Step where it is reached.
class ExpectCommand final : public ScriptCommand {
 public:
  explicit ExpectCommand(Condition condition) : _condition(std::move(condition)) {}
  StepResult Step(ScriptContext& context) override {
    return _condition(context) ? StepResult::Done() : StepResult::Failed("expectation not met");
  }

 private:
  Condition _condition;
};

class QuitCommand final : public ScriptCommand {
 public:
  StepResult Step(ScriptContext& context) override {
    // The run ends with this frame; nothing after `quit` runs.
    context.engine.Quit();
    // Running rather than Done keeps the script from moving on to its next command.
    return StepResult::Running();
  }
};

}  // namespace

void RegisterCoreCommands(ScriptRegistry& registry) {
  registry.AddCommand("wait", [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) -> std::unique_ptr<ScriptCommand> {
    double seconds = 0.0;
    if (arguments.size() != 1 || !ParseSeconds(arguments[0], seconds)) {
      error = "expected: wait SECONDS";
      return nullptr;
    }
    return std::make_unique<WaitCommand>(seconds);
  });
  // The registry is captured by reference because conditions are looked up when a command is made,
  // so it must outlive its factories.
  registry.AddCommand("wait-until", [&registry](const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) -> std::unique_ptr<ScriptCommand> {
    std::size_t used = 0;
    // `used` receives the number of words the condition took, its name included. For `wait-until
    // scene Preload 5` that is 2, so arguments[2] is the timeout.
    Condition condition = registry.MakeCondition(arguments, used, context, error);
    if (!condition) return nullptr;
    double timeout = DEFAULT_WAIT_UNTIL_SECONDS;
    if (arguments.size() > used + 1 || (arguments.size() == used + 1 && !ParseSeconds(arguments[used], timeout))) {
      error = "expected: wait-until CONDITION [SECONDS]";
      return nullptr;
    }
    return std::make_unique<WaitUntilCommand>(std::move(condition), timeout);
  });
  registry.AddCommand("expect", [&registry](const ScriptRegistry::Words& arguments, ScriptContext& context, std::string& error) -> std::unique_ptr<ScriptCommand> {
    std::size_t used = 0;
    Condition condition = registry.MakeCondition(arguments, used, context, error);
    if (!condition) return nullptr;
    // No timeout is allowed here, so a word left over after the condition is an error.
    if (used != arguments.size()) {
      error = "expected: expect CONDITION";
      return nullptr;
    }
    return std::make_unique<ExpectCommand>(std::move(condition));
  });
  registry.AddCommand("quit", [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) -> std::unique_ptr<ScriptCommand> {
    if (!arguments.empty()) {
      error = "expected: quit";
      return nullptr;
    }
    return std::make_unique<QuitCommand>();
  });

  registry.AddCondition("log", 1, [](const ScriptRegistry::Words& arguments, ScriptContext& context, std::string&) -> Condition {
    // Watching starts when the condition is made, so a matching line logged before its first test
    // still counts. The index is kept instead of a reference because the list of texts can grow.
    const std::size_t watched = context.log.Watch(arguments[0]);
    return [watched](ScriptContext& ctx) { return ctx.log.Seen(watched); };
  });
  registry.AddCondition("scene", 1, [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string&) -> Condition {
    const std::string name = arguments[0];
    return [name](ScriptContext& ctx) { return ctx.engine.Scenes().IsLoaded(name); };
  });
  // The object is looked up by name at each test, so one that appears or goes away later is
  // noticed.
  registry.AddCondition("object", 1, [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string&) -> Condition {
    const std::string name = arguments[0];
    return [name](ScriptContext& ctx) { return ctx.engine.FindObject(name) != nullptr; };
  });
}

}  // namespace app

/*
 * Builds all commands of a script before the first one runs, then steps them in order. Create
 * gives up at the first line the registry refuses. Tick moves an index through the list and stops
 * for good at a failure.
 */
#include "app/script/ScriptRunner.h"

namespace app {

namespace {

// Puts quotes back around words with a space, so messages show the command much as written.
std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ' ';
    text += word.find(' ') == std::string::npos ? word : '"' + word + '"';
  }
  return text;
}

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::Create(const std::vector<ScriptLine>& lines, const ScriptRegistry& registry,
                                                   ScriptContext& context, const std::string& scriptName, std::string& error) {
  std::unique_ptr<ScriptRunner> runner(new ScriptRunner(context, scriptName));
  for (const auto& line : lines) {
    std::string problem;
    auto command = registry.MakeCommand(line.words, context, problem);
    if (!command) {
      error = scriptName + ":" + std::to_string(line.number) + ": " + Join(line.words) + ": " + problem;
      return nullptr;
    }
    runner->_commands.push_back({line, std::move(command)});
  }
  return runner;
}

void ScriptRunner::Tick() {
  while (!IsFinished()) {
    Entry& entry = _commands[_next];
    const StepResult result = entry.command->Step(_context);
    // The index stays put, so the next Tick steps this command again; finished ones let the loop
    // go on within the same frame.
    if (result.state == StepResult::State::Running) return;
    if (result.state == StepResult::State::Failed) {
      _failed = true;
      _failure = _scriptName + ":" + std::to_string(entry.line.number) + ": " + Join(entry.line.words) + ": " + result.message;
      return;
    }
    ++_next;
  }
}

}  // namespace app

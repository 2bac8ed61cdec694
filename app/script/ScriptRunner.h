#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/script/ScriptLine.h"
#include "app/script/ScriptRegistry.h"

namespace app {

/// Plays a script against the running game, one step per frame.
class ScriptRunner {
 public:
  /// Makes every command up front; `error` names the first line that is wrong.
  static std::unique_ptr<ScriptRunner> Create(const std::vector<ScriptLine>& lines, const ScriptRegistry& registry,
                                              ScriptContext& context, const std::string& scriptName, std::string& error);

  /// Runs commands until one needs more frames; call once before each frame.
  void Tick();
  bool IsFinished() const { return _next == _commands.size() || _failed; }
  bool HasFailed() const { return _failed; }
  /// "script.txt:3: expect object Foo: ..." for a failed run.
  const std::string& Failure() const { return _failure; }

 private:
  struct Entry {
    ScriptLine line;
    std::unique_ptr<ScriptCommand> command;
  };
  ScriptRunner(ScriptContext& context, std::string scriptName) : _context(context), _scriptName(std::move(scriptName)) {}

  ScriptContext& _context;
  std::string _scriptName;
  std::vector<Entry> _commands;
  std::size_t _next = 0;
  bool _failed = false;
  std::string _failure;
};

}  // namespace app

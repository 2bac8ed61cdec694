/*
 * Turns words into commands and conditions by looking up the first word and handing the words
 * after it to the factory registered under that name.
 */
#include "app/script/ScriptRegistry.h"

namespace app {

std::unique_ptr<ScriptCommand> ScriptRegistry::MakeCommand(const Words& words, ScriptContext& context, std::string& error) const {
  const auto found = _commands.find(words.front());
  if (found == _commands.end()) {
    error = "unknown command '" + words.front() + "'";
    return nullptr;
  }
  return found->second(Words(words.begin() + 1, words.end()), context, error);
}

Condition ScriptRegistry::MakeCondition(const Words& words, std::size_t& used, ScriptContext& context, std::string& error) const {
  if (words.empty()) {
    error = "a condition is missing";
    return nullptr;
  }
  if (words.front() == "not") {
    Condition inner = MakeCondition(Words(words.begin() + 1, words.end()), used, context, error);
    // The inner call counts from its own first word, so `not` adds one: `not speech idle` gives 2,
    // then 3.
    ++used;
    if (!inner) return nullptr;
    return [inner](ScriptContext& ctx) { return !inner(ctx); };
  }
  const auto found = _conditions.find(words.front());
  if (found == _conditions.end()) {
    error = "unknown condition '" + words.front() + "'";
    return nullptr;
  }
  if (words.size() < 1 + found->second.arity) {
    error = "condition '" + words.front() + "' needs " + std::to_string(found->second.arity) + " argument(s)";
    return nullptr;
  }
  used = 1 + found->second.arity;
  // The factory gets exactly `arity` words, so it may index them unchecked; words after those are
  // left to the caller.
  return found->second.factory(Words(words.begin() + 1, words.begin() + static_cast<std::ptrdiff_t>(used)), context, error);
}

}  // namespace app

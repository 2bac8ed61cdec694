#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One command of a script: its words (quotes removed) and where it stands.
struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

/// Splits a script into commands: one per line, words separated by spaces, a word with
/// spaces in double quotes (`\"` inside is a quote), `#` starts a comment outside
/// quotes. An unclosed quote is an error naming its line.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);

}  // namespace app

/*
 * Cuts script text into numbered word lists, character by character, with one flag for being
 * inside quotes and one for having begun a word, so lines without words are dropped yet still
 * counted.
 */
#include "app/script/ScriptLine.h"

#include <sstream>

namespace app {

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptLine> lines;
  std::istringstream stream(text);
  std::string raw;
  int number = 0;
  while (std::getline(stream, raw)) {
    ++number;
    ScriptLine line{number, {}};
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quoted) {
        // Only `\"` and `\\` are escapes, and only inside quotes; any other backslash stays in the
        // word.
        if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
          word += raw[++i];
        } else if (c == '"') {
          quoted = false;
        } else {
          word += c;
        }
      } else if (c == '"') {
        quoted = true;
        // Set here already, so `""` gives an empty word instead of none.
        inWord = true;
      } else if (c == '#') {
        break;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        if (inWord) line.words.push_back(std::move(word));
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted) {
      error = "line " + std::to_string(number) + ": unclosed quote";
      return std::nullopt;
    }
    // Ends a word cut off by the line's end or by `#`: `tap#x` gives `tap`.
    if (inWord) line.words.push_back(std::move(word));
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace app

#pragma once

// Reading a translation file the way its checks need it: every member name in file
// order (the JSON library keeps only the last of two equal names, so duplicates are
// seen here or nowhere), the texts, and the visible letters of a text once its markup
// has been taken apart.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace content_tests {

struct LocalizationFile {
  std::string error;                       // empty when the file is one object of texts
  std::vector<std::string> memberNames;    // in file order, duplicates included
  std::map<std::string, std::string> texts;
};

inline std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return std::nullopt;
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

inline LocalizationFile ParseLocalization(const std::string& text) {
  LocalizationFile file;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    file.error = "starts with a byte order mark";
    return file;
  }
  nlohmann::json::parser_callback_t recordNames =
      [&file](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1) {
          file.memberNames.push_back(parsed.get<std::string>());
        }
        return true;
      };
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text, recordNames);
  } catch (const nlohmann::json::parse_error& error) {
    file.error = error.what();
    return file;
  }
  if (!document.is_object()) {
    file.error = "is not one JSON object";
    return file;
  }
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      file.error = "member '" + key + "' is not a text";
      return file;
    }
    file.texts[key] = value.get<std::string>();
  }
  return file;
}

inline std::vector<std::string> ReadKeyList(const std::string& path) {
  std::ifstream stream(path);
  std::vector<std::string> keys;
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) keys.push_back(line);
  }
  return keys;
}

inline std::string ToLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The JSON parser has already rejected ill-formed UTF-8, so this only decodes.
inline std::u32string DecodeUtf8(const std::string& text) {
  std::u32string decoded;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    decoded.push_back(codePoint);
    i += static_cast<std::size_t>(length);
  }
  return decoded;
}

struct MarkupScan {
  std::string error;   // empty when the markup is well formed
  std::string visible; // the text without its tags
};

// The speech typewriter cuts a text into plain runs and tagged runs and finds a run's
// end by the first letter of its tag, so a tag must be one it knows, closed by its own
// closing tag before any other "<" appears (no nesting) and hold at least one letter.
inline MarkupScan ScanMarkup(const std::string& text) {
  static const std::regex openingTag(
      R"(<(b|i|color=#[0-9a-fA-F]{6}(?:[0-9a-fA-F]{2})?|size=[0-9]+)>)");
  MarkupScan scan;
  const auto takePlain = [&scan](const std::string& plain) {
    if (plain.find('>') != std::string::npos) {
      scan.error = "stray '>' in \"" + plain + "\"";
      return false;
    }
    scan.visible += plain;
    return true;
  };
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t open = text.find('<', position);
    if (!takePlain(text.substr(position, open - position))) return scan;
    if (open == std::string::npos) break;
    const std::size_t openEnd = text.find('>', open);
    if (openEnd == std::string::npos) {
      scan.error = "'<' without '>' at byte " + std::to_string(open);
      return scan;
    }
    const std::string tag = text.substr(open, openEnd - open + 1);
    std::smatch match;
    if (!std::regex_match(tag, match, openingTag)) {
      scan.error = "unknown tag " + tag;
      return scan;
    }
    const std::string name = match[1].str().substr(0, match[1].str().find('='));
    const std::string closingTag = "</" + name + ">";
    const std::size_t next = text.find('<', openEnd + 1);
    if (next == std::string::npos || text.compare(next, closingTag.size(), closingTag) != 0) {
      scan.error = tag + " is not closed by " + closingTag + " before the next tag";
      return scan;
    }
    const std::string content = text.substr(openEnd + 1, next - openEnd - 1);
    if (content.empty()) {
      scan.error = tag + " holds no letters";
      return scan;
    }
    if (!takePlain(content)) return scan;
    position = next + closingTag.size();
  }
  return scan;
}

} // namespace content_tests

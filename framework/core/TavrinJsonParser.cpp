// The parser of TavrinJsonObject: one pass over the text, driven by the parsing state.

#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/Extensions.h"
#include "framework/core/TavrinConsole.h"
#include "framework/core/TavrinJsonObject.h"

namespace {

using State = TavrinJsonObject::TavrinJsonParsingState;

// The byte length of the white-space character at `at`, 0 when there is none: the ASCII
// controls tab to carriage return, space, and the Unicode spaces in their UTF-8 form.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t offset) {
    return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
  };
  const unsigned first = byte(0);
  if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
  if (first == 0xC2) return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
  if (first == 0xE1) return byte(1) == 0x9A && byte(2) == 0x80 ? 3 : 0;
  if (first == 0xE3) return byte(1) == 0x80 && byte(2) == 0x80 ? 3 : 0;
  if (first != 0xE2) return 0;
  const unsigned second = byte(1);
  const unsigned third = byte(2);
  if (second == 0x80) return third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
  return second == 0x81 && third == 0x9F ? 3 : 0;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with an optional leading minus, decimal point and exponent, and
// trailing white space; NaN for anything else.
double ConvertNumber(std::string_view text) {
  constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  const std::size_t mantissa = !text.empty() && text.front() == '-' ? 1 : 0;
  // from_chars would also read "-inf" and "-nan", which are no numbers here.
  if (mantissa >= text.size() || !(IsDigit(text[mantissa]) || text[mantissa] == '.')) return NOT_A_NUMBER;
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return NOT_A_NUMBER;
  return value;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : _text(text) {}

  std::optional<TavrinJsonObject> Run() {
    State state = State::Object;
    std::size_t position = 0;
    while (true) {
      std::size_t i = position;
      while (i < _text.size()) {
        const std::size_t length = WhiteSpaceLength(_text, i);
        if (length == 0) break;
        i += length;
      }
      if (i >= _text.size()) {
        TavrinConsole::Error("Unexpected end of string");
        return std::nullopt;
      }
      const char c = _text[i];
      position = i + 1;
      switch (state) {
        case State::Object:
          if (c != '{') return Fail("{", i);
          _containers.emplace_back(TavrinJsonObject());
          state = State::Key;
          break;
        case State::Array:
          if (c != '[') return Fail("[", i);
          _containers.emplace_back(TavrinJsonArray());
          state = State::Value;
          break;
        case State::EndObject:
        case State::EndArray:
          if (c != (state == State::EndObject ? '}' : ']')) return Fail(state == State::EndObject ? "}" : "]", i);
          if (_containers.size() == 1) return std::move(*_containers.back().Obj);
          Store(Extensions::Pop(_containers));
          state = State::ValueSeparator;
          break;
        case State::Key:
          if (c == '}') {
            state = State::EndObject;
            position = i;
            break;
          }
          if (!ReadString(i, "key string", position)) return std::nullopt;
          _names.emplace_back(_string);
          state = State::KeyValueSeparator;
          break;
        case State::KeyValueSeparator:
          if (c != ':') return Fail(":", i);
          state = State::Value;
          break;
        case State::Value:
          position = i;
          if (c == '"') {
            state = State::String;
          } else if (IsDigit(c) || c == '-') {
            state = State::Number;
          } else if (c == '[') {
            state = State::Array;
          } else if (c == ']') {
            if (_containers.back().Type != TavrinJsonValueType::Array) return Fail("valid array", i);
            state = State::EndArray;
          } else if (c == 't' || c == 'f') {
            state = State::Boolean;
          } else if (c == 'n') {
            state = State::Null;
          } else if (c == '{') {
            state = State::Object;
          } else {
            return Fail("beginning of value", i);
          }
          break;
        case State::ValueSeparator:
          if (c == '}' || c == ']') {
            state = c == '}' ? State::EndObject : State::EndArray;
            position = i;
          } else if (c == ',') {
            state = _containers.back().Type == TavrinJsonValueType::Object ? State::Key : State::Value;
          } else {
            return Fail(", } ]", i);
          }
          break;
        case State::String:
          if (!ReadString(i, "string value", position)) return std::nullopt;
          Store(TavrinJsonValue(std::string(_string)));
          state = State::ValueSeparator;
          break;
        case State::Number: {
          // The number runs to the next delimiter, white space before it included.
          std::size_t end = _text.find_first_of(",]}", i);
          if (end == std::string_view::npos) end = _text.size();
          const double number = ConvertNumber(_text.substr(i, end - i));
          if (number != number) return Fail("valid number", i);
          Store(TavrinJsonValue(number));
          position = end;
          state = State::ValueSeparator;
          break;
        }
        case State::Boolean: {
          const bool value = c == 't';
          const std::string_view word = value ? "true" : "false";
          if (_text.substr(i, word.size()) != word) return Fail(word, i);
          Store(TavrinJsonValue(value));
          position = i + word.size();
          state = State::ValueSeparator;
          break;
        }
        case State::Null:
          if (_text.substr(i, 4) != "null") return Fail("null", i);
          Store(TavrinJsonValue(TavrinJsonValueType::Null));
          position = i + 4;
          state = State::ValueSeparator;
          break;
      }
    }
  }

 private:
  std::nullopt_t Fail(std::string_view what, std::size_t position) {
    std::string line = "Invalid json string, expecting ";
    line += what;
    line += " at ";
    line += std::to_string(position);
    TavrinConsole::Error(line);
    return std::nullopt;
  }

  // Reads the quoted text at `at` into `_string` and sets `next` after its closing quote.
  // The closing quote is the first one not directly preceded by a backslash; nothing is
  // unescaped. A failure logs the reader's line, then one naming `what`.
  bool ReadString(std::size_t at, std::string_view what, std::size_t& next) {
    if (_text[at] != '"' || at + 1 >= _text.size()) {
      Fail("\"", at);
      Fail(what, at);
      return false;
    }
    std::size_t close = at + 1;
    while ((close = _text.find('"', close)) != std::string_view::npos && _text[close - 1] == '\\') ++close;
    if (close == std::string_view::npos) {
      Fail("\"", at + 1);
      Fail(what, at);
      return false;
    }
    _string = _text.substr(at + 1, close - at - 1);
    next = close + 1;
    return true;
  }

  // Appends to the innermost array, or sets the member named by the last pending name.
  void Store(TavrinJsonValue value) {
    TavrinJsonValue& container = _containers.back();
    if (container.Type == TavrinJsonValueType::Array) {
      container.Array->Add(std::move(value));
    } else {
      container.Obj->Add(Extensions::Pop(_names), std::move(value));
    }
  }

  std::string_view _text;
  // The open containers, innermost last: each one's parent is the one before it.
  std::vector<TavrinJsonValue> _containers;
  std::vector<std::string> _names;
  std::string_view _string;
};

}  // namespace

std::optional<TavrinJsonObject> TavrinJsonObject::Parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return Parser(text).Run();
}

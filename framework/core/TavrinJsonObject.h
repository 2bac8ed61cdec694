#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/TavrinJsonArray.h"
#include "framework/core/TavrinJsonValue.h"

/// A JSON object: named members (names compared exactly) in the order in which their
/// names were first added. Replacing the value of a member keeps its place; a member
/// removed and added again goes to the end.
///
/// The parser reads texts a few hundred characters long in a single pass and never throws:
/// a text it cannot read logs one or two error lines on the console (always shown, not
/// filtered by the logger's thresholds) and yields none. Strings are not unescaped, and
/// the writer does not escape them, so a text read and written back keeps every string
/// exactly as it stood. The writer is compact: no spaces, no line breaks.
class TavrinJsonObject {
 public:
  /// What the parser expects at the next character that is not white space.
  enum class TavrinJsonParsingState : std::int32_t {
    Object = 0,
    Array = 1,
    EndObject = 2,
    EndArray = 3,
    Key = 4,
    Value = 5,
    KeyValueSeparator = 6,
    ValueSeparator = 7,
    String = 8,
    Number = 9,
    Boolean = 10,
    Null = 11,
  };

  using Member = std::pair<std::string, TavrinJsonValue>;

  TavrinJsonObject() = default;

  bool ContainsKey(std::string_view key) const;
  /// The member's value, or null when there is no such member (nothing is logged).
  TavrinJsonValue* GetValue(std::string_view key);
  const TavrinJsonValue* GetValue(std::string_view key) const;

  /// Adds the member, or replaces the value of the member of that name in its place.
  void Add(std::string key, TavrinJsonValue value);
  void Add(Member member);

  // The typed accessors return the field of the stored value that matches them, whatever
  // the value's type, so a number member read as a string gives "". A missing member logs
  // an error line naming the key and gives the fallback.

  /// `Str`; "" and the line KEY + "(string) == null" when missing.
  const std::string& GetString(std::string_view key) const;
  /// `Number`; a quiet NaN and the line KEY + " == null" when missing.
  double GetNumber(std::string_view key) const;
  /// `Obj`; null and the line KEY + " == null" when missing.
  TavrinJsonObject* GetObject(std::string_view key);
  const TavrinJsonObject* GetObject(std::string_view key) const;
  /// `Boolean`; false and the line KEY + " == null" when missing.
  bool GetBoolean(std::string_view key) const;
  /// `Array`; null and the line KEY + " == null" when missing.
  TavrinJsonArray* GetArray(std::string_view key);
  const TavrinJsonArray* GetArray(std::string_view key) const;

  /// Removes the member if there is one.
  void Remove(std::string_view key);
  void Clear() { _members.clear(); }

  auto begin() { return _members.begin(); }
  auto end() { return _members.end(); }
  auto begin() const { return _members.begin(); }
  auto end() const { return _members.end(); }

  std::string ToString() const;
  void WriteTo(std::string& out) const;

  /// Parses a text whose top level is an object; text after the closing brace is ignored.
  /// None for an empty text (silently) and for a text that does not parse (logged).
  /// Error positions are byte offsets into the UTF-8 text.
  static std::optional<TavrinJsonObject> Parse(std::string_view text);

 private:
  std::vector<Member> _members;
};

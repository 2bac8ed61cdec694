#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TavrinJsonValue.h"

/// An ordered list of JSON values.
class TavrinJsonArray {
 public:
  TavrinJsonArray() = default;

  /// Appends the value.
  void Add(TavrinJsonValue value);
  /// The value at a position in 0..Length()-1; another position throws std::out_of_range.
  TavrinJsonValue& operator[](int index);
  const TavrinJsonValue& operator[](int index) const;
  int Length() const { return static_cast<int>(_values.size()); }
  /// Removes the value at a position in 0..Length()-1; another position changes nothing
  /// and logs an error line on the console.
  void Remove(int index);
  void Clear() { _values.clear(); }

  auto begin() { return _values.begin(); }
  auto end() { return _values.end(); }
  auto begin() const { return _values.begin(); }
  auto end() const { return _values.end(); }

  std::string ToString() const;
  void WriteTo(std::string& out) const;

  /// Parses a text whose top level is an array: the text is read as the value of a member
  /// "array" of an object, so error positions count from the start of that wrapper.
  /// None when the parse fails or the text holds a value of another kind.
  static std::optional<TavrinJsonArray> Parse(std::string_view text);

  /// The values of `lhs` followed by those of `rhs`.
  friend TavrinJsonArray operator+(const TavrinJsonArray& lhs, const TavrinJsonArray& rhs);

 private:
  std::vector<TavrinJsonValue> _values;
};

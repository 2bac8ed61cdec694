#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "framework/core/TavrinJsonValueType.h"

class TavrinJsonArray;
class TavrinJsonObject;

/// One node of a JSON document. `Type` says which field is meaningful; the others keep
/// their zero values. Values are plain values: copying one copies its whole subtree.
///
/// Strings travel unchanged: the parser keeps the characters between the quotes as they
/// stand in the text (escapes included) and the writer writes them back the same way.
class TavrinJsonValue {
 public:
  /// A value of the given type with every field at its zero value.
  explicit TavrinJsonValue(TavrinJsonValueType type);
  TavrinJsonValue(std::string str);
  TavrinJsonValue(const char* str);
  TavrinJsonValue(double number);
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  TavrinJsonValue(T number) : TavrinJsonValue(static_cast<double>(number)) {}
  TavrinJsonValue(bool boolean);
  TavrinJsonValue(TavrinJsonObject obj);
  TavrinJsonValue(TavrinJsonArray array);

  TavrinJsonValue(const TavrinJsonValue& other);
  TavrinJsonValue(TavrinJsonValue&& other) noexcept;
  TavrinJsonValue& operator=(const TavrinJsonValue& other);
  TavrinJsonValue& operator=(TavrinJsonValue&& other) noexcept;
  ~TavrinJsonValue();

  /// The compact JSON text of the value.
  std::string ToString() const;
  /// Appends the compact JSON text of the value.
  void WriteTo(std::string& out) const;

  TavrinJsonValueType Type;
  std::string Str;
  double Number = 0.0;
  /// The object of an `Object` value; an `Object` value without one is written as null.
  std::unique_ptr<TavrinJsonObject> Obj;
  /// The array of an `Array` value; an `Array` value without one is written as null.
  std::unique_ptr<TavrinJsonArray> Array;
  bool Boolean = false;
};

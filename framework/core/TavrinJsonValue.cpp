/*
 * Builds, copies and writes the nodes of a JSON tree. A node owns its object or array through a
 * unique_ptr, so copying clones the whole subtree, while moving just hands the pointer over.
 * Writing passes a single output string down from container to container.
 */
#include "framework/core/TavrinJsonValue.h"

#include <charconv>
#include <cmath>

#include "framework/core/TavrinJsonArray.h"
#include "framework/core/TavrinJsonObject.h"

namespace {

// At most 15 significant digits, "." as the decimal point whatever the locale, and an
// exponent from 10^15 on or below 10^-5 (8, 0.25, 1E+20, 1E-05).
void WriteNumber(double number, std::string& out) {
  if (std::isnan(number)) {
    out += "NaN";
    return;
  }
  if (std::isinf(number)) {
    out += number < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // The longest result has 22 characters, such as -1.23456789012345e-100: sign, 15 digits, point
  // and a five-character exponent. The buffer cannot run out, so result.ec needs no test.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15);
  for (char* c = buffer; c != result.ptr; ++c) {
    out.push_back(*c == 'e' ? 'E' : *c);
  }
}

}  // namespace

TavrinJsonValue::TavrinJsonValue(TavrinJsonValueType type) : Type(type) {}

TavrinJsonValue::TavrinJsonValue(std::string str) : Type(TavrinJsonValueType::String), Str(std::move(str)) {}

// Without this overload a string literal would become a bool, because pointer to bool is a
// built-in conversion and outranks the one to std::string. The pointer must not be null.
TavrinJsonValue::TavrinJsonValue(const char* str) : Type(TavrinJsonValueType::String), Str(str) {}

TavrinJsonValue::TavrinJsonValue(double number) : Type(TavrinJsonValueType::Number), Number(number) {}

TavrinJsonValue::TavrinJsonValue(bool boolean) : Type(TavrinJsonValueType::Boolean), Boolean(boolean) {}

TavrinJsonValue::TavrinJsonValue(TavrinJsonObject obj)
    : Type(TavrinJsonValueType::Object), Obj(std::make_unique<TavrinJsonObject>(std::move(obj))) {}

TavrinJsonValue::TavrinJsonValue(TavrinJsonArray array)
    : Type(TavrinJsonValueType::Array), Array(std::make_unique<TavrinJsonArray>(std::move(array))) {}

TavrinJsonValue::TavrinJsonValue(const TavrinJsonValue& other) : Type(other.Type) {
  // Only the field that belongs to the type is copied; containers are copied deeply.
  switch (other.Type) {
    case TavrinJsonValueType::String:
      Str = other.Str;
      break;
    case TavrinJsonValueType::Number:
      Number = other.Number;
      break;
    case TavrinJsonValueType::Boolean:
      Boolean = other.Boolean;
      break;
    case TavrinJsonValueType::Object:
      // The pointer is empty after construction from a type alone or after a move; the copy then
      // stays empty too.
      if (other.Obj) Obj = std::make_unique<TavrinJsonObject>(*other.Obj);
      break;
    case TavrinJsonValueType::Array:
      if (other.Array) Array = std::make_unique<TavrinJsonArray>(*other.Array);
      break;
    case TavrinJsonValueType::Null:
      break;
  }
}

// Defaulted here because the header only declares the container classes, which unique_ptr must see
// complete to delete. The source keeps its Type, so a moved-from container is written as null.
TavrinJsonValue::TavrinJsonValue(TavrinJsonValue&& other) noexcept = default;

TavrinJsonValue& TavrinJsonValue::operator=(const TavrinJsonValue& other) {
  // The copy is finished before the old content is released, so a node can be assigned from its
  // own descendant.
  if (this != &other) *this = TavrinJsonValue(other);
  return *this;
}

TavrinJsonValue& TavrinJsonValue::operator=(TavrinJsonValue&& other) noexcept = default;

TavrinJsonValue::~TavrinJsonValue() = default;

std::string TavrinJsonValue::ToString() const {
  std::string out;
  WriteTo(out);
  return out;
}

void TavrinJsonValue::WriteTo(std::string& out) const {
  switch (Type) {
    case TavrinJsonValueType::String:
      out.push_back('"');
      out += Str;
      out.push_back('"');
      return;
    case TavrinJsonValueType::Number:
      WriteNumber(Number, out);
      return;
    case TavrinJsonValueType::Object:
      if (Obj) {
        Obj->WriteTo(out);
      } else {
        out += "null";
      }
      return;
    case TavrinJsonValueType::Array:
      if (Array) {
        Array->WriteTo(out);
      } else {
        out += "null";
      }
      return;
    case TavrinJsonValueType::Boolean:
      out += Boolean ? "true" : "false";
      return;
    case TavrinJsonValueType::Null:
      break;
  }
  out += "null";
}

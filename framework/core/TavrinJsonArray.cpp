/*
 * Keeps JSON values in a vector and leaves both parsing and element text to the other JSON types.
 * Element access throws on a bad position, while Remove reports it and carries on.
 */
#include "framework/core/TavrinJsonArray.h"

#include <string>

#include "framework/core/TavrinConsole.h"
#include "framework/core/TavrinJsonObject.h"

void TavrinJsonArray::Add(TavrinJsonValue value) { _values.push_back(std::move(value)); }

// A negative index turns into a huge unsigned one, so at() rejects it as well.
TavrinJsonValue& TavrinJsonArray::operator[](int index) { return _values.at(static_cast<std::size_t>(index)); }

const TavrinJsonValue& TavrinJsonArray::operator[](int index) const {
  return _values.at(static_cast<std::size_t>(index));
}

void TavrinJsonArray::Remove(int index) {
  if (index < 0 || index >= Length()) {
    TavrinConsole::Error("index out of range: " + std::to_string(index) + " (Expected 0 <= index < " +
                         std::to_string(Length()) + ")");
    return;
  }
  _values.erase(_values.begin() + index);
}

std::string TavrinJsonArray::ToString() const {
  std::string out;
  WriteTo(out);
  return out;
}

void TavrinJsonArray::WriteTo(std::string& out) const {
  out.push_back('[');
  for (std::size_t i = 0; i < _values.size(); ++i) {
    if (i > 0) out.push_back(',');
    _values[i].WriteTo(out);
  }
  out.push_back(']');
}

// The wrapper adds 12 bytes in front, so an error at the start of the text is reported at offset
// 12. The array is moved out, as the wrapping object ends with this call.
std::optional<TavrinJsonArray> TavrinJsonArray::Parse(std::string_view text) {
  std::string wrapped = "{ \"array\" : ";
  wrapped += text;
  wrapped += '}';
  auto parsed = TavrinJsonObject::Parse(wrapped);
  if (!parsed) return std::nullopt;
  TavrinJsonValue* member = parsed->GetValue("array");
  if (member == nullptr || !member->Array) return std::nullopt;
  return std::move(*member->Array);
}

TavrinJsonArray operator+(const TavrinJsonArray& lhs, const TavrinJsonArray& rhs) {
  TavrinJsonArray sum = lhs;
  sum._values.insert(sum._values.end(), rhs._values.begin(), rhs._values.end());
  return sum;
}

/*
 * Holds the members in a vector searched from the front, which keeps insertion order at the price
 * of a linear lookup. Add looks for the name before appending, so it does not create duplicates.
 * The typed getters all go through GetValue and log only when the member is absent; GetValue
 * itself stays silent.
 */
#include "framework/core/TavrinJsonObject.h"

#include <algorithm>
#include <limits>

#include "framework/core/TavrinConsole.h"

namespace {

// A template, so that the same search gives a const or a mutable iterator to match the caller's
// vector.
template <typename Members>
auto FindMember(Members& members, std::string_view key) {
  return std::find_if(members.begin(), members.end(), [key](const auto& member) { return member.first == key; });
}

void LogMissing(std::string_view key, std::string_view suffix) {
  std::string line(key);
  line += suffix;
  TavrinConsole::Error(line);
}

}  // namespace

bool TavrinJsonObject::ContainsKey(std::string_view key) const { return FindMember(_members, key) != _members.end(); }

// The pointer leads into the vector: an Add that appends, a Remove or a Clear can leave it
// dangling.
TavrinJsonValue* TavrinJsonObject::GetValue(std::string_view key) {
  auto found = FindMember(_members, key);
  return found == _members.end() ? nullptr : &found->second;
}

const TavrinJsonValue* TavrinJsonObject::GetValue(std::string_view key) const {
  auto found = FindMember(_members, key);
  return found == _members.end() ? nullptr : &found->second;
}

void TavrinJsonObject::Add(std::string key, TavrinJsonValue value) {
  auto found = FindMember(_members, key);
  if (found != _members.end()) {
    found->second = std::move(value);
  } else {
    _members.emplace_back(std::move(key), std::move(value));
  }
}

void TavrinJsonObject::Add(Member member) { Add(std::move(member.first), std::move(member.second)); }

const std::string& TavrinJsonObject::GetString(std::string_view key) const {
  // Static because a reference is returned, which has to outlive the call.
  static const std::string empty;
  if (const TavrinJsonValue* value = GetValue(key)) return value->Str;
  LogMissing(key, "(string) == null");
  return empty;
}

double TavrinJsonObject::GetNumber(std::string_view key) const {
  if (const TavrinJsonValue* value = GetValue(key)) return value->Number;
  LogMissing(key, " == null");
  return std::numeric_limits<double>::quiet_NaN();
}

TavrinJsonObject* TavrinJsonObject::GetObject(std::string_view key) {
  // Casting const away is sound because this overload runs only on a non-const object; the lookup
  // and its logging stay in one place.
  return const_cast<TavrinJsonObject*>(std::as_const(*this).GetObject(key));
}

const TavrinJsonObject* TavrinJsonObject::GetObject(std::string_view key) const {
  // A null without an error line means that the member exists but holds no object.
  if (const TavrinJsonValue* value = GetValue(key)) return value->Obj.get();
  LogMissing(key, " == null");
  return nullptr;
}

bool TavrinJsonObject::GetBoolean(std::string_view key) const {
  if (const TavrinJsonValue* value = GetValue(key)) return value->Boolean;
  LogMissing(key, " == null");
  return false;
}

TavrinJsonArray* TavrinJsonObject::GetArray(std::string_view key) {
  return const_cast<TavrinJsonArray*>(std::as_const(*this).GetArray(key));
}

const TavrinJsonArray* TavrinJsonObject::GetArray(std::string_view key) const {
  if (const TavrinJsonValue* value = GetValue(key)) return value->Array.get();
  LogMissing(key, " == null");
  return nullptr;
}

void TavrinJsonObject::Remove(std::string_view key) {
  auto found = FindMember(_members, key);
  // Erasing moves the later members down one place and keeps their order.
  if (found != _members.end()) _members.erase(found);
}

std::string TavrinJsonObject::ToString() const {
  std::string out;
  // Documents here are a few hundred characters: one allocation covers most of them.
  out.reserve(256);
  WriteTo(out);
  return out;
}

// Nested values append to the same buffer, so no temporary string is built for each level.
void TavrinJsonObject::WriteTo(std::string& out) const {
  out.push_back('{');
  bool first = true;
  for (const auto& [name, value] : _members) {
    if (!first) out.push_back(',');
    first = false;
    out.push_back('"');
    out += name;
    out += "\":";
    value.WriteTo(out);
  }
  out.push_back('}');
}

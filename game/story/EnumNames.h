#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/FieldCodec.h"

/// The member names of the story's enumerations, as scene files, log lines and scripts
/// write them ("Act_2_Top_Left", "SpawnLeft" is "Spawn" + "Left"). Each enumeration's
/// header specialises `EnumNames` with a `TABLE` of (name, member) pairs in value order.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires { EnumNames<E>::TABLE; };

/// The member name; a value without one is written as its number.
template <NamedEnum E>
std::string NameOf(E value) {
  for (const auto& [name, member] : EnumNames<E>::TABLE) {
    if (member == value) return std::string(name);
  }
  return std::to_string(static_cast<long long>(value));
}

/// None for a name that is no member (names are compared exactly).
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [memberName, member] : EnumNames<E>::TABLE) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

/// Every member name in value order, separated by spaces, for messages.
template <NamedEnum E>
std::string ListNames() {
  std::string list;
  for (const auto& entry : EnumNames<E>::TABLE) {
    if (!list.empty()) list += ' ';
    list += entry.first;
  }
  return list;
}

namespace engine {

template <NamedEnum E>
struct FieldCodec<E> {
  static bool Read(const nlohmann::json& json, E& value, FieldReadContext&, std::string& error) {
    const auto parsed = json.is_string() ? EnumFromName<E>(json.get<std::string>()) : std::nullopt;
    if (!parsed) {
      error = "expected one of " + ListNames<E>();
      return false;
    }
    value = *parsed;
    return true;
  }
  static nlohmann::json Write(const E& value, const FieldWriteContext&) { return NameOf(value); }
};

}  // namespace engine

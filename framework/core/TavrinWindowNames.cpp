/*
 * Translates window values to names and back through one table for each enumeration. Writing,
 * parsing and listing share these tables, so a new enumeration member needs just a row and a
 * larger count here to be known to all three.
 */
#include "framework/core/TavrinWindowNames.h"

#include <array>
#include <utility>

namespace {

template <typename E, std::size_t N>
using NameTable = std::array<std::pair<std::string_view, E>, N>;

// The count must equal the number of rows: a larger one would add entries with an empty name and
// the value 0. The rows stand in value order because the lists are written in table order.
constexpr NameTable<TavrinWindows, 6> WINDOWS{{
    {"PreviousWindow", TavrinWindows::PreviousWindow},
    {"Preload", TavrinWindows::Preload},
    {"Loading", TavrinWindows::Loading},
    {"MainMenu", TavrinWindows::MainMenu},
    {"Game", TavrinWindows::Game},
    {"Credits", TavrinWindows::Credits},
}};

constexpr NameTable<TavrinChildWindows, 6> CHILD_WINDOWS{{
    {"PreviousWindow", TavrinChildWindows::PreviousWindow},
    {"None", TavrinChildWindows::None},
    {"InformationScreen", TavrinChildWindows::InformationScreen},
    {"Settings", TavrinChildWindows::Settings},
    {"Speech", TavrinChildWindows::Speech},
    {"Pause", TavrinChildWindows::Pause},
}};

// A value without a row, such as 9, gives "9"; `ParseIn` does not read such numbers back.
template <typename E, std::size_t N>
std::string NameIn(const NameTable<E, N>& table, E value) {
  for (const auto& [name, member] : table) {
    if (member == value) return std::string(name);
  }
  return std::to_string(static_cast<int>(value));
}

template <typename E, std::size_t N>
std::optional<E> ParseIn(const NameTable<E, N>& table, std::string_view text) {
  for (const auto& [name, member] : table) {
    if (name == text) return member;
  }
  return std::nullopt;
}

template <typename E, std::size_t N>
std::string ListIn(const NameTable<E, N>& table) {
  std::string list;
  // The space goes before each name but the first, so none is left at the end.
  for (const auto& entry : table) list += (list.empty() ? "" : " ") + std::string(entry.first);
  return list;
}

}  // namespace

std::string TavrinWindowNames::Name(TavrinWindows window) { return NameIn(WINDOWS, window); }

std::string TavrinWindowNames::Name(TavrinChildWindows childWindow) { return NameIn(CHILD_WINDOWS, childWindow); }

std::optional<TavrinWindows> TavrinWindowNames::ParseWindow(std::string_view name) { return ParseIn(WINDOWS, name); }

// "PreviousWindow" is in both tables, so the caller picks the enumeration by the method's name; a
// result type alone cannot select an overload.
std::optional<TavrinChildWindows> TavrinWindowNames::ParseChildWindow(std::string_view name) {
  return ParseIn(CHILD_WINDOWS, name);
}

std::string TavrinWindowNames::ListWindows() { return ListIn(WINDOWS); }

std::string TavrinWindowNames::ListChildWindows() { return ListIn(CHILD_WINDOWS); }

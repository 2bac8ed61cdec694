#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

/// Hash and equality of localization keys: ordinal, with ASCII letters compared without
/// regard to case ("game_title" finds "Game_Title"). Keys are ASCII identifiers; other
/// bytes compare exactly. Both accept any text view, so a lookup never copies its key.
struct TavrinLocalizationKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept;
};

struct TavrinLocalizationKeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

/// One language's translations: key to text, one hash probe per lookup.
using TavrinLocalizationTable =
    std::unordered_map<std::string, std::string, TavrinLocalizationKeyHash, TavrinLocalizationKeyEqual>;

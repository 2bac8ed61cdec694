/*
 * Converts between languages and their names and steps through the cycle, using the enum's numbers
 * as indexes into one name table.
 */
#include "game/screens/Localizations.h"

#include <array>
#include <cctype>

namespace {

// The order must match the enum, since an index is cast straight to a language and back: Italian
// is 3 and names the fourth entry.
constexpr std::array<const char*, 9> NAMES{"English",    "German",   "French",  "Italian", "Spanish",
                                           "Portuguese", "Japanese", "Chinese", "Russian"};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because std::tower-style character functions, std::tolower among them,
    // are undefined for negative char values other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string LocalizationName(Localizations language) {
  const auto index = static_cast<std::size_t>(language);
  return index < NAMES.size() ? NAMES[index] : std::string();
}

std::optional<Localizations> ParseLocalization(std::string_view name) {
  for (std::size_t i = 0; i < NAMES.size(); ++i) {
    if (EqualIgnoringCase(name, NAMES[i])) return static_cast<Localizations>(i);
  }
  return std::nullopt;
}

Localizations NextLocalization(Localizations language) {
  const auto next = static_cast<std::int32_t>(language) + 1;
  return next >= static_cast<std::int32_t>(Localizations::FINAL) || next < 0 ? Localizations::English
                                                                             : static_cast<Localizations>(next);
}

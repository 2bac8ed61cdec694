#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The languages the pause and the settings screen cycle through, in cycle order. The
/// member names are the localization's language names; `FINAL` only ends the list.
enum class Localizations : std::int32_t {
  English = 0,
  German = 1,
  French = 2,
  Italian = 3,
  Spanish = 4,
  Portuguese = 5,
  Japanese = 6,
  Chinese = 7,
  Russian = 8,
  FINAL = 9,
};

/// The member name ("German"); empty for `FINAL` and values outside the list.
std::string LocalizationName(Localizations language);
/// The member of a language name, compared without regard to case; none for a name that
/// is no member (also "FINAL").
std::optional<Localizations> ParseLocalization(std::string_view name);
/// The language after this one: `English` after `Russian`, never `FINAL`.
Localizations NextLocalization(Localizations language);

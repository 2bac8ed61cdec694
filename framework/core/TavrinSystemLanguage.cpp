/*
 * Asks SDL for the preferred locales and maps the language code of the first one to a name through
 * a fixed table.
 */
#include "framework/core/TavrinSystemLanguage.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <array>
#include <cctype>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> LANGUAGES{{
    {"en", "English"},
    {"de", "German"},
    {"fr", "French"},
    {"it", "Italian"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"ja", "Japanese"},
    {"zh", "Chinese"},
    {"ru", "Russian"},
}};

}  // namespace

std::string TavrinSystemLanguage::Name() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name = "Unknown";
  if (locales != nullptr && locales[0].language != nullptr) name = NameOfLocale(locales[0].language);
  // The list belongs to the caller, and is freed only after the name has been copied out; null is
  // allowed.
  SDL_free(locales);
  return name;
}

std::string TavrinSystemLanguage::NameOfLocale(std::string_view locale) {
  std::string code;
  // Takes the leading letters in lower case: "pt_BR" gives "pt" and "zh-Hans" gives "zh". The
  // whole code must match, so "deu" ends as "Unknown".
  for (const char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  for (const auto& [languageCode, name] : LANGUAGES) {
    if (code == languageCode) return std::string(name);
  }
  return "Unknown";
}

#pragma once

#include <string>
#include <string_view>

/// The language the device is set to, as one of the game's language names: "English",
/// "German", "French", "Italian", "Spanish", "Portuguese", "Japanese", "Chinese" or
/// "Russian"; "Unknown" for any other language.
class TavrinSystemLanguage {
 public:
  /// The first of the system's preferred languages.
  static std::string Name();
  /// The language name of a locale code such as "de", "pt_BR" or "zh-Hans".
  static std::string NameOfLocale(std::string_view locale);
};

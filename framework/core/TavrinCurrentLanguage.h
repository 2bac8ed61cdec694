#pragma once

#include <functional>
#include <string>

/// The language the interface shows, as the framework core reads and writes it (the root
/// and the user settings). The localization manager binds itself here when it starts, so
/// that reads and writes reach it; until then the name is only kept.
class TavrinCurrentLanguage {
 public:
  static std::string Get();
  static void Set(std::string language);

  /// Hands every later read and write to the localization manager.
  static void Bind(std::function<std::string()> get, std::function<void(std::string)> set);
};

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"

namespace engine {

class Resources;

/// Font assets by name (content/fonts/NAME.json), loaded on first use, and the
/// language the text is in, which orders their chains of faces.
class FontLibrary {
 public:
  static constexpr const char* DEFAULT_FONT = "Default";

  /// Registers the asset kind "font".
  explicit FontLibrary(Resources& resources);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Null, with one log line per name, when the asset is missing or broken.
  Font* Find(std::string_view name);

  /// The language's English name ("Japanese"); labels lay themselves out again when
  /// it changes.
  const std::string& Language() const { return _language; }
  void SetLanguage(std::string language);
  /// Changes whenever something that affects every layout changes.
  std::uint64_t Generation() const { return _generation; }

 private:
  Resources& _resources;
  bool _ready = false;
  std::map<std::string, std::unique_ptr<Font>, std::less<>> _fonts;
  std::string _language;
  std::uint64_t _generation = 1;
};

}  // namespace engine

/*
 * Starts SDL_ttf, loads each font when it is first asked for and keeps the result until the
 * library is destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

FontLibrary::FontLibrary(Resources& resources) : _resources(resources) {
  _resources.RegisterKind("font", {"fonts", {".json"}});
  _ready = TTF_Init() == 0;
  if (!_ready) log::Error(std::string("Cannot start the font system: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts close their handles as they are destroyed, which has to happen before TTF_Quit.
  _fonts.clear();
  if (_ready) TTF_Quit();
}

Font* FontLibrary::Find(std::string_view name) {
  auto found = _fonts.find(name);
  if (found != _fonts.end()) return found->second.get();
  std::unique_ptr<Font> font;
  if (_ready) {
    const auto path = _resources.Find("font", name);
    if (path) font = Font::Load(std::string(name), *path);
    else log::Error("Font '" + std::string(name) + "' not found");
  }
  // A failure is stored as null, so later lookups return at once without another log line.
  return _fonts.emplace(std::string(name), std::move(font)).first->second.get();
}

void FontLibrary::SetLanguage(std::string language) {
  if (language == _language) return;
  _language = std::move(language);
  ++_generation;
}

}  // namespace engine

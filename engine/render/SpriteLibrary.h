#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"

namespace engine {

class Resources;

/// Sprites by asset name, loaded on first use and kept. A sprite asset is
/// content/sprites/NAME.svg or .png (the whole picture, pivot in the middle), or
/// NAME.json naming a picture and optionally a region, a pivot and the pixels per unit:
/// `{"picture": "Sheets/Beasts", "region": [x, y, width, height], "pivot": [0.5, 0],
/// "pixelsPerUnit": 1}`.
class SpriteLibrary {
 public:
  /// Registers the asset kinds "sprite" and "picture" (both in content/sprites).
  explicit SpriteLibrary(Resources& resources);

  /// Null, with one log line per name, when the asset is missing or broken.
  const Sprite* Find(std::string_view name);

 private:
  std::unique_ptr<Sprite> Load(std::string_view name);
  const Picture* FindPicture(std::string_view name);

  Resources& _resources;
  // Failed names stay as null entries, so each is reported once.
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> _sprites;
  std::map<std::string, std::unique_ptr<Picture>, std::less<>> _pictures;
};

}  // namespace engine

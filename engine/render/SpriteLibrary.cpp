/*
 * Turns asset names into sprites, each backed by a picture that several sprites may share. Find
 * looks in the sprite cache and calls Load on a miss; Load resolves the file, takes its picture
 * from the separate picture cache and checks the JSON fields one by one. Both caches keep failures
 * as null and drop nothing while the library lives, so returned pointers stay valid that long.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A field newly read in Load must be listed here too, or files using it get a warning.
constexpr const char* SPRITE_KEYS[] = {"picture", "region", "pivot", "pixelsPerUnit"};

// Requires exactly `count` numbers. On false, some of `values` may already be written, so the
// caller must not use them.
bool ReadNumbers(const nlohmann::json& json, std::size_t count, float* values) {
  if (!json.is_array() || json.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!json[i].is_number()) return false;
    values[i] = json[i].get<float>();
  }
  return true;
}

}  // namespace

SpriteLibrary::SpriteLibrary(Resources& resources) : _resources(resources) {
  _resources.RegisterKind("sprite", {"sprites", {".json", ".svg", ".png"}});
  // Pictures leave out .json, so a sprite's description is not itself a candidate for the picture
  // it names, even under the same name.
  _resources.RegisterKind("picture", {"sprites", {".svg", ".png"}});
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  auto found = _sprites.find(name);
  // A null result is stored as well, so a broken asset is not loaded again on the next call.
  if (found == _sprites.end()) found = _sprites.emplace(std::string(name), Load(name)).first;
  return found->second.get();
}

const Picture* SpriteLibrary::FindPicture(std::string_view name) {
  auto found = _pictures.find(name);
  if (found == _pictures.end()) {
    const auto path = _resources.Find("picture", name);
    found = _pictures.emplace(std::string(name), path ? Picture::Load(*path) : nullptr).first;
  }
  return found->second.get();
}

std::unique_ptr<Sprite> SpriteLibrary::Load(std::string_view name) {
  const std::string label = "Sprite '" + std::string(name) + "'";
  const auto path = _resources.Find("sprite", name);
  if (!path) {
    log::Error(label + " not found");
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::string(name);
  // A bare picture file is a sprite of its own: the picture has the same name, the region is all
  // of it, and pivot and scale keep their defaults.
  if (path->extension() != ".json") {
    sprite->picture = FindPicture(name);
    if (sprite->picture == nullptr) return nullptr;
    sprite->region = {0, 0, sprite->picture->Width(), sprite->picture->Height()};
    return sprite;
  }

  const auto text = ReadFile(*path);
  std::string error;
  const auto json = text ? ParseContentJson(*text, error) : std::nullopt;
  if (!json || !json->is_object()) {
    // Picks the most specific reason: unreadable file, parser's message, or valid JSON that is not
    // an object.
    log::Error(label + " failed to load: " + (text ? (error.empty() ? "expected an object" : error) : "cannot be read"));
    return nullptr;
  }
  for (const auto& [key, value] : json->items()) {
    if (std::find(std::begin(SPRITE_KEYS), std::end(SPRITE_KEYS), key) == std::end(SPRITE_KEYS)) {
      log::Warning(label + " has no field '" + key + "'; ignored");
    }
  }
  if (!json->contains("picture") || !(*json)["picture"].is_string()) {
    log::Error(label + " failed to load: \"picture\" must name a picture");
    return nullptr;
  }
  sprite->picture = FindPicture((*json)["picture"].get<std::string>());
  if (sprite->picture == nullptr) {
    log::Error(label + " failed to load: its picture '" + (*json)["picture"].get<std::string>() + "' is missing or broken");
    return nullptr;
  }
  sprite->region = {0, 0, sprite->picture->Width(), sprite->picture->Height()};
  if (json->contains("region")) {
    float region[4];
    if (!ReadNumbers((*json)["region"], 4, region)) {
      log::Error(label + " failed to load: \"region\" must be [x, y, width, height]");
      return nullptr;
    }
    // Fractions are cut off before the bounds are checked, so 10.9 counts as 10.
    sprite->region = {static_cast<int>(region[0]), static_cast<int>(region[1]), static_cast<int>(region[2]),
                      static_cast<int>(region[3])};
    const PixelRect& r = sprite->region;
    // A region may touch the edge: in a picture 64 wide, x = 32 with width 32 passes, while x = 33
    // reaches 65 and fails.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > sprite->picture->Width() ||
        r.y + r.height > sprite->picture->Height()) {
      log::Error(label + " failed to load: its region lies outside the picture of " + std::to_string(sprite->picture->Width()) +
                 "x" + std::to_string(sprite->picture->Height()));
      return nullptr;
    }
  }
  if (json->contains("pivot")) {
    float pivot[2];
    if (!ReadNumbers((*json)["pivot"], 2, pivot)) {
      log::Error(label + " failed to load: \"pivot\" must be [x, y]");
      return nullptr;
    }
    // The pivot has no range check, so it may lie outside the region.
    sprite->pivot = {pivot[0], pivot[1]};
  }
  if (json->contains("pixelsPerUnit")) {
    const auto& value = (*json)["pixelsPerUnit"];
    // Zero must be refused because sizes are divided by this value. The type is tested first, as
    // get<float> throws on a string.
    if (!value.is_number() || value.get<float>() <= 0.0f) {
      log::Error(label + " failed to load: \"pixelsPerUnit\" must be a positive number");
      return nullptr;
    }
    sprite->pixelsPerUnit = value.get<float>();
  }
  return sprite;
}

}  // namespace engine

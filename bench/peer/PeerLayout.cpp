/*
 * Reads a layout file into a PeerLayout in one pass over its JSON. A local reader fetches the
 * fields by key; on a bad one it records a message and hands back a zero or empty value, so the
 * code below runs straight on without checking each read. Only at the end does the recorded
 * message decide whether the caller gets the filled layout or nothing.
 */
#include "bench/peer/PeerLayout.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"

namespace peer {

namespace {

using nlohmann::json;

// Readers that leave `error` naming the first field that is wrong.
struct Reader {
  std::string& error;

  // Checks that the key is there before indexing, since operator[] on a const json object must not
  // be given a missing key. The pointer leads into the parsed document and is good only while that
  // lives.
  const json* Field(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
      Fail(std::string("missing \"") + key + "\"");
      return nullptr;
    }
    return &object[key];
  }
  void Fail(std::string message) {
    // The first message stays and later ones are dropped, so a follow-on complaint can't hide the
    // cause.
    if (error.empty()) error = std::move(message);
  }
  float Number(const json& object, const char* key) {
    const json* value = Field(object, key);
    if (value == nullptr) return 0.0f;
    if (!value->is_number()) Fail(std::string("\"") + key + "\" must be a number");
    return value->is_number() ? value->get<float>() : 0.0f;
  }
  engine::Vector2 Pair(const json& object, const char* key) {
    const json* value = Field(object, key);
    if (value == nullptr) return {};
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
      Fail(std::string("\"") + key + "\" must be [x, y]");
      return {};
    }
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
  }
  const json& Array(const json& object, const char* key) {
    // Static because the function returns a reference, which must outlive the call when the field
    // is missing or not a list.
    static const json empty = json::array();
    const json* value = Field(object, key);
    if (value != nullptr && !value->is_array()) Fail(std::string("\"") + key + "\" must be a list");
    return value != nullptr && value->is_array() ? *value : empty;
  }
};

}  // namespace

std::optional<PeerLayout> LoadPeerLayout(const std::filesystem::path& path, std::string& error) {
  // Must start empty: a message left by the caller would block new ones and make the check at the
  // end refuse a good layout.
  error.clear();
  const auto text = engine::ReadFile(path);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  const auto document = engine::ParseContentJson(*text, error);
  if (!document) return std::nullopt;

  Reader read{error};
  PeerLayout layout;
  layout.window = read.Pair(*document, "window");
  // The cast drops the fraction, so 59.9 becomes 59, and 0.5 becomes 0, which the check below
  // refuses.
  layout.fixedFps = static_cast<int>(read.Number(*document, "fixed_fps"));
  layout.spriteSize = read.Pair(*document, "sprite_size");
  layout.spriteOffsetY = read.Number(*document, "sprite_offset_y");
  for (const json& sprite : read.Array(*document, "sprites")) {
    layout.sprites.push_back({read.Pair(sprite, "position"), static_cast<int>(read.Number(sprite, "texture"))});
  }
  for (const json& wall : read.Array(*document, "walls")) {
    layout.walls.push_back({read.Pair(wall, "position"), read.Pair(wall, "extents")});
  }
  for (const json& trigger : read.Array(*document, "triggers")) layout.triggers.push_back(read.Pair(trigger, "position"));
  layout.triggerExtents = read.Pair(*document, "trigger_extents");

  if (const json* hero = read.Field(*document, "hero")) {
    layout.heroPosition = read.Pair(*hero, "position");
    layout.heroFeetExtents = read.Pair(*hero, "feet_box_extents");
    layout.heroSpeed = read.Number(*hero, "speed");
    layout.heroDirection = read.Pair(*hero, "direction");
    layout.heroRayLength = read.Number(*hero, "ray_length");
  }
  const json& label = read.Array(*document, "label_rect");
  // A missing or non-list field arrives here as an empty list and takes the else branch, where the
  // reader's earlier message stands.
  if (label.size() == 4 && std::all_of(label.begin(), label.end(), [](const json& v) { return v.is_number(); })) {
    for (int i = 0; i < 4; ++i) layout.labelRect[i] = label[static_cast<std::size_t>(i)].get<float>();
  } else {
    read.Fail("\"label_rect\" must be [left, top, right, bottom]");
  }
  if (const json* page = read.Field(*document, "text"); page != nullptr && page->is_string()) {
    layout.text = page->get<std::string>();
  } else {
    read.Fail("\"text\" must be a string");
  }
  if (layout.fixedFps <= 0) read.Fail("\"fixed_fps\" must be positive");
  if (!error.empty()) return std::nullopt;
  return layout;
}

}  // namespace peer

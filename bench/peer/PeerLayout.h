#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace peer {

/// The world the peer benchmark's generator describes (layout_N.json), in its own
/// coordinates: pixels from the top-left corner of the window, y down.
struct PeerLayout {
  struct Sprite {
    engine::Vector2 position;
    int texture = 0;
  };
  struct Box {
    engine::Vector2 position;
    engine::Vector2 extents;
  };

  engine::Vector2 window{1280.0f, 720.0f};
  int fixedFps = 60;
  engine::Vector2 spriteSize{16.0f, 24.0f};
  /// From the sprite's position to its picture's centre.
  float spriteOffsetY = -12.0f;
  std::vector<Sprite> sprites;
  std::vector<Box> walls;
  /// Trigger zones: their centres; all share `triggerExtents`.
  std::vector<engine::Vector2> triggers;
  engine::Vector2 triggerExtents{32.0f, 32.0f};

  engine::Vector2 heroPosition;
  engine::Vector2 heroFeetExtents;
  float heroSpeed = 0.0f;
  engine::Vector2 heroDirection;
  float heroRayLength = 0.0f;

  /// Left, top, right, bottom.
  float labelRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  std::string text;
};

/// The layout of a file; absent, with `error` saying why, when it cannot be read or a
/// field is missing or of the wrong kind.
std::optional<PeerLayout> LoadPeerLayout(const std::filesystem::path& path, std::string& error);

}  // namespace peer

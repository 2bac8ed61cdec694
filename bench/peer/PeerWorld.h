#pragma once

#include <memory>

#include "bench/peer/PeerLayout.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace peer {

class Walker;

/// The sprite assets the world draws: `PropSprite(texture)` for the props, `HERO_SPRITE`
/// for the walker (content/sprites/NAME.json, pivot at the feet).
inline constexpr const char* HERO_SPRITE = "hero";
std::string PropSprite(int texture);

struct PeerWorld {
  /// Not yet in a scene: add components to it, then hand it to the engine.
  std::unique_ptr<engine::GameObject> root;
  Walker* walker = nullptr;
};

/// The layout's world as objects of ordinary components: a camera over the window,
/// the props and the walker as sprites sorted by height (the walker a dynamic body
/// with a box at its feet), solid walls, trigger zones and the typed label. The
/// layout's coordinates (y down from the top) become world units with y up.
PeerWorld BuildPeerWorld(engine::Engine& engine, const PeerLayout& layout);

}  // namespace peer

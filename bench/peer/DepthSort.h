#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace peer {

/// Keeps a moving sprite's sorting order at its height, so that what stands lower on
/// the screen (nearer the viewer) covers what stands higher. Sprites that never move
/// take `OrderAt` once, when they are made.
class DepthSort final : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;

  /// The sorting order of a sprite standing at world height `y` (y up).
  static int OrderAt(float y);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Apply();

  engine::Ref<engine::SpriteRenderer> _sprite;
};

}  // namespace peer

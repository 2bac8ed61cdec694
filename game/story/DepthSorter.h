#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

/// Gives a sprite and its child sprites a drawing order from its height in the world,
/// renumbered every frame: the highest sorter is drawn first, the lowest in front, and
/// a sorter's child sprites just after it. The sprites are taken once, when the sorter
/// is created (its own first, then its active descendants'); sprites added later are not
/// sorted.
class DepthSorter final : public engine::Behaviour {
 public:
  static constexpr int STARTING_DEPTH = 0;

  using engine::Behaviour::Behaviour;

  /// The sorters active now, in the order they became active.
  static const std::vector<engine::Ref<DepthSorter>>& ActiveElements();
  /// Orders the active sorters by world y, highest first (stable: equal heights keep the
  /// order they became active in), and numbers their sprites from `STARTING_DEPTH`.
  /// Allocates nothing once the list has grown to its size.
  static void Sort();
  /// Numbers this sorter's sprites from `depth`, advancing it: its own sprite, then every
  /// sprite of its list (which begins with its own again).
  void SetDepth(int& depth);

  engine::SpriteRenderer* Renderer() const;

  /// Back to the state a run begins with (tests).
  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::SpriteRenderer> _renderer;
  std::vector<engine::Ref<engine::SpriteRenderer>> _childRenderers;
};

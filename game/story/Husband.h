#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/story/Directions.h"

namespace engine {
class Animator;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

class BaseTrigger;

/// Jonas, the one character the player steers (the template "Husband"). The game input
/// hands him a movement every frame; he turns, animates ("Direction", "IsWalking") and
/// moves, stopping each axis short of solid colliders by his own ray casts. He also
/// keeps the one zone he stands in (`ActiveTrigger`) and tells each zone from which side
/// he came in or left. He has no per-frame work of his own.
class Husband final : public engine::Behaviour {
 public:
  static constexpr int RAYCAST_OBJECT_LIMIT = 3;

  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<Husband>& fields);

  /// World units per second at full input, per axis.
  engine::Vector2 Speed{180.0f, 120.0f};

  Directions CharacterDirection() const { return _characterDirection; }
  /// A new value sets "Direction" and flips the sprite exactly for `Left`.
  void SetCharacterDirection(Directions direction);
  bool IsWalking() const { return _isWalking; }
  /// A new value sets "IsWalking".
  void SetIsWalking(bool walking);

  BaseTrigger* ActiveTrigger() const;
  /// The zone held gets `OnHusbandExit`, then the new one `OnHusbandEnter`, each with
  /// the side computed against its own position; no test for equality.
  void SetActiveTrigger(BaseTrigger* trigger);

  /// One frame's input, each axis -1..1, on scaled time. Allocates nothing.
  void ApplyMovement(engine::Vector2 movement);
  /// The side of `other`'s position he stands on: `Up` or `Down` when he is further off
  /// vertically, else `Right` or `Left` (ties go to the horizontal; equal y gives `Down`,
  /// equal x `Left`).
  Directions CalculateHusbandDirection(const engine::GameObject& other) const;

  /// His feet: the circle collider his ray casts start from; the act manager switches it
  /// off while he moves between acts.
  engine::CircleCollider2D* Collider() const;

 protected:
  void Awake() override;

 private:
  bool IsBlocked(engine::Vector2 origin, engine::Vector2 direction, float length);

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::SpriteRenderer> _renderer;
  engine::Ref<engine::CircleCollider2D> _collider;
  Directions _characterDirection = Directions::Up;
  bool _isWalking = false;
  engine::Ref<BaseTrigger> _activeTrigger;
  std::array<engine::RaycastHit2D, RAYCAST_OBJECT_LIMIT> _raycastResult{};
};

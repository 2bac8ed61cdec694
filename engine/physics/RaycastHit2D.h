#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;

/// One collider a ray crossed. The pointers are valid until the next change to the
/// world (keep a `Ref` to hold on to the collider longer).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  GameObject* gameObject = nullptr;
  bool isTrigger = false;
  /// Where the ray meets the collider's edge, in world units.
  Vector2 point;
  Vector2 normal;
  /// From the ray's origin, in world units.
  float distance = 0.0f;
};

/// Which layers a query sees: bit n stands for layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;

}  // namespace engine

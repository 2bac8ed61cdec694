#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 center;
  /// Half the size on each axis.
  Vector2 extents;

  Vector2 Min() const { return center - extents; }
  Vector2 Max() const { return center + extents; }
  Vector2 Size() const { return extents * 2.0f; }
  bool Contains(Vector2 point) const {
    return point.x >= center.x - extents.x && point.x <= center.x + extents.x && point.y >= center.y - extents.y &&
           point.y <= center.y + extents.y;
  }
};

}  // namespace engine

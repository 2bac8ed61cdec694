#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// An axis-aligned rectangle from its lower-left corner, y up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

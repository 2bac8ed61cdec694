#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class Picture;

/// A rectangle of whole pixels, from the top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const PixelRect&) const = default;
};

/// What sprite renderers and UI images draw: a picture, or a region of one (a sprite
/// sheet), with the point it is placed and turned by. Owned by the sprite library.
struct Sprite {
  std::string name;
  const Picture* picture = nullptr;
  /// In picture pixels at the picture's natural size.
  PixelRect region;
  /// As a fraction of the region, from its bottom-left corner.
  Vector2 pivot{0.5f, 0.5f};
  /// Picture pixels per world unit.
  float pixelsPerUnit = 1.0f;

  /// The size in world units.
  Vector2 Size() const {
    return {static_cast<float>(region.width) / pixelsPerUnit, static_cast<float>(region.height) / pixelsPerUnit};
  }
};

}  // namespace engine

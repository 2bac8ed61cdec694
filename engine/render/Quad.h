#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Affine2.h"
#include "engine/render/DrawDevice.h"

namespace engine {

/// A rectangle of its own pixels placed on the frame: its corners in the frame's pixels,
/// top-left, top-right, bottom-right, bottom-left of the rectangle as it was.
struct Quad {
  Vector2 corners[4];

  static Quad Place(float width, float height, const Affine2& toScreen) {
    return {{toScreen.Apply({0.0f, 0.0f}), toScreen.Apply({width, 0.0f}), toScreen.Apply({width, height}),
             toScreen.Apply({0.0f, height})}};
  }

  /// Whether any of it lies on a frame of that size.
  bool Overlaps(FrameSize frame) const {
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return right > 0.0f && bottom > 0.0f && left < static_cast<float>(frame.width) && top < static_cast<float>(frame.height);
  }
};

/// Whether a map neither turns nor shears, up to rounding.
inline bool IsAxisAligned(const Affine2& map) {
  constexpr float AXIS_TOLERANCE = 1e-4f;
  return std::abs(map.b) < AXIS_TOLERANCE && std::abs(map.c) < AXIS_TOLERANCE;
}

/// Whether a map is 1:1 (perhaps mirrored) and axis-aligned, up to rounding: devices
/// draw such a shape pixel for pixel, on whole pixels, so it is sharp and the same on
/// every device.
inline bool IsWholePixelCopy(const Affine2& map) {
  constexpr float EXACT_SCALE_TOLERANCE = 0.02f;
  return IsAxisAligned(map) && std::abs(std::abs(map.a) - 1.0f) < EXACT_SCALE_TOLERANCE &&
         std::abs(std::abs(map.d) - 1.0f) < EXACT_SCALE_TOLERANCE;
}

/// Whether a shape of that size under that map would show at all.
inline bool IsOnScreen(float width, float height, const Affine2& toScreen, FrameSize frame) {
  return Quad::Place(width, height, toScreen).Overlaps(frame);
}

}  // namespace engine

#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// A 2D affine map: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  /// Rotation about the view axis, then scale; rotations about the horizontal and
  /// vertical axes fold into the scale as their cosine, so a 180 degree turn about the
  /// vertical axis mirrors the picture.
  static Affine2 FromTransform(Vector2 translation, float rotationZDegrees, Vector2 scale);

  /// This map after `inner`. Inline: drawing composes maps for every sprite.
  Affine2 operator*(const Affine2& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
  }
  Vector2 Apply(Vector2 point) const { return {a * point.x + b * point.y + tx, c * point.x + d * point.y + ty}; }
  Vector2 ApplyToDirection(Vector2 direction) const { return {a * direction.x + b * direction.y, c * direction.x + d * direction.y}; }
  float Determinant() const { return a * d - b * c; }
  /// The inverse; a degenerate map (a zero scale) inverts to the identity.
  Affine2 Inverse() const;
};

}  // namespace engine

/*
 * Builds the matrix of a scaled, turned and moved object, and computes the map that undoes it.
 */
#include "engine/math/Affine2.h"

#include <cmath>
#include <numbers>

namespace engine {

Affine2 Affine2::FromTransform(Vector2 translation, float rotationZDegrees, Vector2 scale) {
  // Most objects are not turned; the same matrix without the trigonometry.
  if (rotationZDegrees == 0.0f) return {scale.x, 0.0f, 0.0f, scale.y, translation.x, translation.y};
  const float radians = rotationZDegrees * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  // Scale applies first, then rotation, then translation. At 90 degrees with scale (2, 3), the
  // point (1, 0) becomes (2, 0), then about (0, 2).
  return {cosine * scale.x, -sine * scale.y, sine * scale.x, cosine * scale.y, translation.x, translation.y};
}

Affine2 Affine2::Inverse() const {
  const float determinant = Determinant();
  // Dividing by a determinant this small would blow up; a uniform scale below about 1e-6 also
  // lands here.
  if (std::abs(determinant) < 1e-12f) return {};
  const float ia = d / determinant;
  const float ib = -b / determinant;
  const float ic = -c / determinant;
  const float id = a / determinant;
  // The translation is the negated offset passed through the inverted 2x2 part, so that (tx, ty)
  // maps back to the origin.
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

}  // namespace engine

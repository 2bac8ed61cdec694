/*
 * Provides three floats with component-wise arithmetic, where z defaults to 0. XY drops z for the
 * 2D code, which has to carry the old z over itself when it writes a position back.
 */
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
  // Explicit, so that a Vector2 does not silently become a position with z = 0.
  constexpr explicit Vector3(Vector2 xy, float zValue = 0.0f) : x(xy.x), y(xy.y), z(zValue) {}

  constexpr Vector3 operator+(Vector3 other) const { return {x + other.x, y + other.y, z + other.z}; }
  constexpr Vector3 operator-(Vector3 other) const { return {x - other.x, y - other.y, z - other.z}; }
  constexpr Vector3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr Vector2 XY() const { return {x, y}; }
};

}  // namespace engine

/*
 * Provides a pair of floats, passed by value, with component-wise arithmetic and the length
 * functions that movement and ray casts build on. A default-made vector is zero, which callers use
 * as the value for "no movement".
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

  constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
  // Exact, with no tolerance; Physics2D relies on this to notice any change of position.
  constexpr bool operator==(const Vector2&) const = default;

  // Enough for zero tests and comparisons of length, without the square root.
  constexpr float SquaredLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SquaredLength()); }
  Vector2 Normalized() const {
    const float length = Length();
    // A zero vector stays zero instead of dividing by zero; (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    return length > 0.0f ? *this / length : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& other) const {
    return {r * other.r, g * other.g, b * other.b, a * other.a};
  }

  /// Reads "#rrggbb" or "#rrggbbaa"; anything else is absent.
  static std::optional<Color> FromHex(std::string_view text);
  /// Writes "#rrggbbaa".
  std::string ToHex() const;
  static std::uint8_t ToByte(float channel);
};

}  // namespace engine

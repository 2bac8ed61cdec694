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
  /// 0..1 to 0..255, rounded; drawing calls it for every channel of every shape.
  static std::uint8_t ToByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
  }
};

}  // namespace engine

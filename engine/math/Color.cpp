/*
 * Converts colours to and from hex text with two digits per channel. Parsed bytes become fractions
 * of 255, and ToByte rounds them back to the same bytes.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  // Alpha keeps this 1 when the text has only six digits, which makes the colour opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Seven characters give three passes and nine give four, so neither index runs past the text.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const auto high = HexDigit(text[1 + i * 2]);
    const auto low = HexDigit(text[2 + i * 2]);
    if (!high || !low) return std::nullopt;
    // The digits "80" give 8 * 16 + 0 = 128, about 0.502.
    channels[i] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // Nine characters and the closing null.
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
  return text;
}

}  // namespace engine

/*
 * Multiplies colour by tint and scales the alpha by the group's, without changing the stored
 * colour.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Graphic::SetAlpha(float alpha) { _color.a = std::clamp(alpha, 0.0f, 1.0f); }

Color Graphic::DrawColor(float groupAlpha) const {
  Color color = _color * _tint;
  color.a *= groupAlpha;
  return color;
}

}  // namespace engine

/*
 * Draws a sprite or a plain rectangle by building a map from top-left, y-down coordinates to frame
 * pixels, looking the sprite up by name on first use.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<Image>("Image");
}  // namespace

void Image::DeclareFields(FieldList<Image>& fields) {
  DeclareGraphicFields(fields);
  fields.Asset("sprite", &Image::_sprite, "sprite").Add("fillAmount", &Image::_fillAmount);
}

void Image::SetSprite(std::string name) {
  if (name == _sprite) return;
  _sprite = std::move(name);
  _spriteLoaded = false;
  _loaded = nullptr;
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

const Sprite* Image::LoadedSprite() {
  if (!_spriteLoaded) {
    // Set before the lookup, so a name that is not found is not searched for again on each draw.
    _spriteLoaded = true;
    _loaded = _sprite.empty() ? nullptr : GetEngine().GetRenderer().Sprites().Find(_sprite);
  }
  return _loaded;
}

void Image::Draw(Painter& painter, const UiFrame& frame, float groupAlpha) {
  const Color color = DrawColor(groupAlpha);
  const Rect& rect = frame.rect;
  if (color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  // The rectangle's own pixels run from its top-left corner, y down.
  Affine2 fromTopLeft;
  // For a rectangle with y -50 and height 100, 0 maps to 50 (the top) and 100 to -50.
  fromTopLeft.d = -1.0f;
  fromTopLeft.tx = rect.x;
  fromTopLeft.ty = rect.y + rect.height;
  // A value loaded from a scene bypasses SetFillAmount, so it is clamped here too.
  const float fill = std::clamp(_fillAmount, 0.0f, 1.0f);
  const Sprite* sprite = LoadedSprite();
  if (sprite == nullptr) {
    painter.FillRect(rect.width * fill, rect.height, frame.toPixels * fromTopLeft, color);
    return;
  }
  Affine2 stretch;
  // A region 50 pixels wide in a rectangle 200 units wide is scaled by 4.
  stretch.a = rect.width / static_cast<float>(sprite->region.width);
  stretch.d = rect.height / static_cast<float>(sprite->region.height);
  painter.DrawSprite(*sprite, frame.toPixels * fromTopLeft * stretch, color, fill, _drawing);
}

}  // namespace engine

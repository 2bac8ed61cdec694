/*
 * Places one sprite in the world and keeps what its last drawing was made from, so an unchanged
 * sprite skips the work. The setters only mark changes or queue a reorder; Draw, called by the
 * renderer, does the lookup and the maths.
 */
#include "engine/render/SpriteRenderer.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {
// Exists for its initialiser, which registers the component during static initialisation.
const bool registered = RegisterComponent<SpriteRenderer>("SpriteRenderer");
}  // namespace

void SpriteRenderer::DeclareFields(FieldList<SpriteRenderer>& fields) {
  fields.Asset("sprite", &SpriteRenderer::_sprite, "sprite")
      .Add("color", &SpriteRenderer::_color)
      .Add("flipX", &SpriteRenderer::_flipX)
      .Add("sortingLayer", &SpriteRenderer::_sortingLayer)
      .Add("sortingOrder", &SpriteRenderer::_sortingOrder);
}

void SpriteRenderer::SetSprite(std::string name) {
  if (name == _sprite) return;
  _sprite = std::move(name);
  _spriteLoaded = false;
  _loaded = nullptr;
  _changed = true;
}

const Sprite* SpriteRenderer::GetSprite() {
  if (!_spriteLoaded) {
    // A flag apart from the pointer, since null is a valid outcome: a missing sprite is not looked
    // up each frame.
    _spriteLoaded = true;
    _loaded = _sprite.empty() ? nullptr : GetEngine().GetRenderer().Sprites().Find(_sprite);
  }
  return _loaded;
}

void SpriteRenderer::SetSortingLayer(int layer) {
  if (layer == _sortingLayer) return;
  _sortingLayer = layer;
  // A disabled sprite is not in the draw order; enabling it forces a full sort, which uses the new
  // key.
  if (IsActiveAndEnabled()) GetEngine().GetRenderer().Reorder(*this);
}

void SpriteRenderer::SetSortingOrder(int order) {
  if (order == _sortingOrder) return;
  _sortingOrder = order;
  if (IsActiveAndEnabled()) GetEngine().GetRenderer().Reorder(*this);
}

void SpriteRenderer::OnEnable() { GetEngine().GetRenderer().AddSprite(*this); }

void SpriteRenderer::OnDisable() { GetEngine().GetRenderer().RemoveSprite(*this); }

void SpriteRenderer::Draw(Painter& painter, const Affine2& parentToPixels) {
  const Transform& transform = GetTransform();
  // The maps are compared bit for bit: cheaper, and a difference in bits only means
  // drawing it anew.
  if (!_changed && transform.Version() == _drawnTransformVersion &&
      std::memcmp(&parentToPixels, &_drawnParentMap, sizeof(Affine2)) == 0 && painter.DrawAgain(_drawing)) {
    return;
  }
  const Sprite* sprite = GetSprite();
  // Leaves `_changed` as it is, so a sprite that was faded out is not redrawn from its older,
  // visible drawing.
  if (sprite == nullptr || _color.a <= 0.0f) return;
  // Region pixels (y down, from its top-left) to the sprite's own units (y up, from
  // the pivot); the flip mirrors about the pivot.
  const float unitsPerPixel = 1.0f / sprite->pixelsPerUnit;
  const Vector2 size = sprite->Size();
  // For a 32x64 region at 16 pixels per unit with pivot (0.5, 0), the size is 2x4, tx is -1 and ty
  // is 4: pixel (0, 0) lands on (-1, 4) and (32, 64) on (1, 0).
  Affine2 pictureToLocal;
  pictureToLocal.a = _flipX ? -unitsPerPixel : unitsPerPixel;
  pictureToLocal.d = -unitsPerPixel;
  pictureToLocal.tx = (_flipX ? 1.0f : -1.0f) * sprite->pivot.x * size.x;
  pictureToLocal.ty = (1.0f - sprite->pivot.y) * size.y;
  _changed = false;
  _drawnTransformVersion = transform.Version();
  _drawnParentMap = parentToPixels;
  painter.DrawSprite(*sprite, parentToPixels * transform.LocalMatrix() * pictureToLocal, _color, 1.0f, _drawing);
}

}  // namespace engine

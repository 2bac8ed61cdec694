#pragma once

#include <string>

#include "engine/render/SpriteDrawing.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

/// A UI picture: a sprite stretched over the element's rectangle, or, without a
/// sprite, the rectangle in plain colour. The fill amount shows only its left part
/// (a bar: 0 shows nothing, 1 all of it).
class Image final : public Graphic {
 public:
  using Graphic::Graphic;
  static void DeclareFields(FieldList<Image>& fields);

  const std::string& SpriteName() const { return _sprite; }
  void SetSprite(std::string name);
  float FillAmount() const { return _fillAmount; }
  /// Kept within 0..1.
  void SetFillAmount(float amount);

  void Draw(Painter& painter, const UiFrame& frame, float groupAlpha) override;

 private:
  const Sprite* LoadedSprite();

  std::string _sprite;
  float _fillAmount = 1.0f;
  const Sprite* _loaded = nullptr;
  bool _spriteLoaded = false;
  SpriteDrawing _drawing;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/render/TextureCache.h"

struct SDL_Surface;

namespace engine {

class Picture;

/// Draws into the frame being made, on a draw device: pictures rasterized at the size
/// they are drawn and kept in a texture cache, rectangles, text. Shapes are placed as
/// the device places them (`DrawDevice`).
class Painter {
 public:
  Painter() = default;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Starts a frame on `device`; null draws nothing.
  void Begin(DrawDevice* device);
  TextureCache& Textures() { return _textures; }
  /// A texture of `surface` for this frame's device; null without one.
  Texture MakeTexture(SDL_Surface* surface);

  void Clear(Color color);
  /// The part `source` of `texture`, tinted (colour and alpha multiply the texture's).
  void DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint);
  /// A rectangle of `width` x `height` in its own pixels.
  void FillRect(float width, float height, const Affine2& toScreen, Color color);
  /// `sprite`'s region, its picture pixels mapped by `pictureToScreen`; only the left
  /// `fillAmount` (0..1) of it is drawn. Vector pictures are rasterized at the size they
  /// cover on screen, as `drawing`'s sizing chooses.
  void DrawSprite(const Sprite& sprite, const Affine2& pictureToScreen, Color tint, float fillAmount, SpriteDrawing& drawing);
  /// Draws what `drawing` drew last, for a drawer that knows nothing it was made from
  /// has changed; false, drawing nothing, when it cannot be drawn again (the device
  /// keeps nothing ready, the frame's size or the raster's changed, the texture is
  /// gone): draw it with `DrawSprite` then.
  bool DrawAgain(SpriteDrawing& drawing) {
    if (_device == nullptr || !drawing.prepared || drawing.preparedFrame != _frame || !drawing.sizing.IsSettled() ||
        _textures.Use(drawing.texture) == nullptr) {
      return false;
    }
    _device->DrawPrepared(drawing.quad);
    return true;
  }
  /// Ends the frame: textures over the cache's budget are dropped.
  void End();

 private:
  const Texture* Raster(const Picture& picture, int rasterWidth, SpriteDrawing& drawing);
  /// The cache key of a picture's raster, made in place without allocating.
  const std::string& RasterKey(const Picture& picture, int rasterWidth);

  DrawDevice* _device = nullptr;
  FrameSize _frame;
  TextureCache _textures;
  std::string _rasterKey;
};

}  // namespace engine

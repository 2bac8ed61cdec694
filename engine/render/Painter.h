#pragma once

#include <string>

#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;

namespace engine {

class RasterSizing;

/// Draws into the frame being made. Every shape is placed by an affine map from its own
/// pixels (x right, y down, origin at its top-left corner) to the screen's pixels (x
/// right, y down); a map that mirrors draws the picture mirrored. A map that is a
/// whole-pixel shift of 1:1 pixels is drawn exactly, pixel for pixel.
class Painter {
 public:
  Painter() = default;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Starts a frame on `target`; null draws nothing.
  void Begin(SDL_Renderer* target);
  SDL_Renderer* Target() const { return _target; }
  TextureCache& Textures() { return _textures; }

  void Clear(Color color);
  /// The part `source` of `texture`, tinted (colour and alpha multiply the texture's).
  void DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint);
  /// A rectangle of `width` x `height` in its own pixels.
  void FillRect(float width, float height, const Affine2& toScreen, Color color);
  /// `sprite`'s region, its picture pixels mapped by `pictureToScreen`; only the left
  /// `fillAmount` (0..1) of it is drawn. Vector pictures are rasterized at the size they
  /// cover on screen, as `sizing` chooses.
  void DrawSprite(const Sprite& sprite, const Affine2& pictureToScreen, Color tint, float fillAmount, RasterSizing& sizing);
  /// Whether a shape of that size under that map would show at all.
  bool IsOnScreen(float width, float height, const Affine2& toScreen) const;

  /// Ends the frame: textures over the cache's budget are dropped.
  void End();

 private:
  const Texture* Raster(const Sprite& sprite, int rasterWidth);
  /// The cache key of a picture's raster, made in place: it is looked up for every
  /// sprite drawn, every frame.
  const std::string& RasterKey(const Picture& picture, int rasterWidth);

  SDL_Renderer* _target = nullptr;
  int _width = 0;
  int _height = 0;
  TextureCache _textures;
  std::string _rasterKey;
};

}  // namespace engine

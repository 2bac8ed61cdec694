/*
 * Turns sprites into textured rectangles on a draw device, between Begin and End of one frame. A
 * sprite's picture is turned into a raster of a chosen width, made into a texture and held in the
 * cache under its name and width, then drawn with a map corrected for the raster's scale. The
 * caller's SpriteDrawing carries the texture handle, the sizing state and the prepared quad from
 * one frame to the next, so an unchanged sprite skips the key lookup or, through DrawAgain, nearly
 * all the work. Without a device the drawing calls do nothing.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Picture.h"
#include "engine/render/Quad.h"
#include "engine/render/RasterSizing.h"

namespace engine {

namespace {

// Rasters larger than this on a side are drawn scaled up instead: textures that size
// are the most every renderer takes.
constexpr int MAXIMUM_RASTER_SIDE = 4096;

}  // namespace

// The size is read after BeginFrame, and DrawSprite uses it to cull vector pictures and to stamp
// prepared quads. A null device leaves the default size.
void Painter::Begin(DrawDevice* device) {
  _device = device;
  _frame = {};
  if (_device == nullptr) return;
  _device->BeginFrame();
  _frame = _device->Size();
}

Texture Painter::MakeTexture(SDL_Surface* surface) { return _device != nullptr ? _device->MakeTexture(surface) : Texture{}; }

void Painter::Clear(Color color) {
  if (_device != nullptr) _device->Clear(color);
}

void Painter::DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) {
  if (_device != nullptr) _device->DrawTexture(texture, source, toScreen, tint);
}

void Painter::FillRect(float width, float height, const Affine2& toScreen, Color color) {
  if (_device != nullptr) _device->FillRect(width, height, toScreen, color);
}

// The result refers to the one shared buffer, so the next call overwrites it. Width 64 of a
// picture named a.svg gives "picture:a.svg@64"; 16 characters hold any int.
const std::string& Painter::RasterKey(const Picture& picture, int rasterWidth) {
  char digits[16];
  const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, rasterWidth).ptr - digits);
  _rasterKey.assign("picture:");
  _rasterKey.append(picture.Name()).append(1, '@').append(digits, length);
  return _rasterKey;
}

// Tries the handle held in `drawing`, then the cache by key, and only then rasterizes and uploads.
// The device must not be null. Null means no raster or texture could be made.
const Texture* Painter::Raster(const Picture& picture, int rasterWidth, SpriteDrawing& drawing) {
  if (drawing.picture == &picture && drawing.rasterWidth == rasterWidth) {
    if (const Texture* held = _textures.Use(drawing.texture)) return held;
  }
  // Recorded before anything below can fail, with the old handle cleared, so a texture of the
  // former picture or width is never taken for the new one.
  drawing.picture = &picture;
  drawing.rasterWidth = rasterWidth;
  drawing.texture = {};
  if (const Texture* cached = _textures.Find(RasterKey(picture, rasterWidth), drawing.texture)) return cached;
  SurfacePtr raster = picture.Rasterize(rasterWidth);
  if (!raster) return nullptr;
  Texture texture = _device->MakeTexture(raster.get());
  if (!texture) return nullptr;
  return _textures.Insert(RasterKey(picture, rasterWidth), std::move(texture), drawing.texture);
}

// The map's origin is the top-left corner of the sprite's region, not of the whole picture.
void Painter::DrawSprite(const Sprite& sprite, const Affine2& pictureToScreen, Color tint, float fillAmount,
                         SpriteDrawing& drawing) {
  if (_device == nullptr || sprite.picture == nullptr || tint.a <= 0.0f) return;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  const float regionWidth = static_cast<float>(sprite.region.width);
  const float regionHeight = static_cast<float>(sprite.region.height);

  const Picture& picture = *sprite.picture;
  int rasterWidth = picture.Width();
  if (picture.IsVector()) {
    // Nothing is rasterized for a picture off the screen; other pictures are left to
    // the device, which tests every shape anyway.
    if (!IsOnScreen(regionWidth * fill, regionHeight, pictureToScreen, _frame)) return;
    // The larger of the two axis scales counts, so a picture stretched unevenly stays sharp along
    // its longer stretch. Using lengths keeps turned pictures right: a quarter turn has a and d at
    // 0 but still measures 1.
    const float onScreen = std::max(std::hypot(pictureToScreen.a, pictureToScreen.c), std::hypot(pictureToScreen.b, pictureToScreen.d));
    // Holds the longer side to the maximum: a 512x1024 picture drawn at scale 6 is limited to 4
    // and rasterized 2048x4096.
    const float limit = static_cast<float>(MAXIMUM_RASTER_SIDE) / static_cast<float>(std::max(picture.Width(), picture.Height()));
    // At least 1, because the SVG rasterizer takes width 0 to mean the natural size, which a
    // picture shrunk to almost nothing must not get.
    const int exact = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Width()) * std::min(onScreen, limit))));
    // The sizing may answer with a width other than the exact one and can ask which widths are
    // already cached, so the scale below is measured from the texture itself.
    rasterWidth =
        drawing.sizing.Choose(exact, [&](int width) { return _textures.Find(RasterKey(picture, width)) != nullptr; });
  }
  // Cleared before the raster is fetched, so that if this fails DrawAgain does not repeat the
  // earlier quad.
  drawing.prepared = false;
  const Texture* texture = Raster(picture, rasterWidth, drawing);
  if (texture == nullptr) return;
  const auto draw = [&](const PixelRect& source, const Affine2& toScreen) {
    drawing.prepared = _device->Prepare(*texture, source, toScreen, tint, drawing.quad);
    // DrawAgain compares this with the current frame size and refuses the quad after a resize.
    drawing.preparedFrame = _frame;
    if (drawing.prepared) {
      _device->DrawPrepared(drawing.quad);
    } else {
      _device->DrawTexture(*texture, source, toScreen, tint);
    }
  };

  // A whole region of a picture drawn at its own size (every PNG) needs no rescaling.
  if (fill == 1.0f && texture->Width() == picture.Width() && texture->Height() == picture.Height()) {
    draw(sprite.region, pictureToScreen);
    return;
  }
  // Raster pixels per picture pixel, on each axis (the rasterizer rounds the height).
  const float scaleX = static_cast<float>(texture->Width()) / static_cast<float>(picture.Width());
  const float scaleY = static_cast<float>(texture->Height()) / static_cast<float>(picture.Height());
  // Edges are rounded, not widths, so neighbouring regions meet without gap or overlap. At scale
  // 1.5 a region at x 5, 5 wide, covers raster pixels 8 to 15, and the next one starts at 15. With
  // a fill of 0.5 the right edge becomes 11.25, rounded to 11.
  const int left = static_cast<int>(std::lround(static_cast<float>(sprite.region.x) * scaleX));
  const int top = static_cast<int>(std::lround(static_cast<float>(sprite.region.y) * scaleY));
  const int right = static_cast<int>(std::lround(static_cast<float>(sprite.region.x) * scaleX + regionWidth * scaleX * fill));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(sprite.region.y + sprite.region.height) * scaleY));
  // Rounding must not carry the source past the texture's far edges.
  const PixelRect source{left, top, std::min(right, texture->Width()) - left, std::min(bottom, texture->Height()) - top};
  Affine2 rasterToPicture;
  // Undoes the raster's scale before the picture's map applies. A picture drawn at 1.5 from a
  // raster 1.5 times its size ends at scale 1, which devices copy pixel for pixel.
  rasterToPicture.a = 1.0f / scaleX;
  rasterToPicture.d = 1.0f / scaleY;
  draw(source, pictureToScreen * rasterToPicture);
}

// Forgetting the device makes drawing calls before the next Begin do nothing.
void Painter::End() {
  _textures.EndFrame();
  _device = nullptr;
}

}  // namespace engine

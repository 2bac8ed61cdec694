#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/render/Picture.h"
#include "engine/render/RasterSizing.h"

namespace engine {

namespace {

// Rasters larger than this on a side are drawn scaled up instead: textures that size
// are the most every renderer takes.
constexpr int MAXIMUM_RASTER_SIDE = 4096;
// How close to 1:1 and to axis-aligned a map must be to be drawn pixel for pixel.
constexpr float EXACT_SCALE_TOLERANCE = 0.02f;
constexpr float AXIS_TOLERANCE = 1e-4f;

struct Placement {
  SDL_FRect destination;
  double angleDegrees = 0.0;
  bool mirrored = false;
};

// A map without shear is a rotation after a scale, mirrored when its determinant is
// negative: the form SDL's rotated copy takes.
Placement Place(float width, float height, const Affine2& toScreen) {
  const float scaleX = std::hypot(toScreen.a, toScreen.c);
  const float determinant = toScreen.Determinant();
  float scaleY = scaleX > 0.0f ? determinant / scaleX : 0.0f;
  double angle = std::atan2(toScreen.c, toScreen.a) * 180.0 / std::numbers::pi;
  Placement placement;
  if (scaleY < 0.0f) {
    placement.mirrored = true;
    scaleY = -scaleY;
    angle += 180.0;
  }
  angle = std::fmod(angle, 360.0);
  if (angle < 0.0) angle += 360.0;
  if (angle > 360.0 - 1e-3) angle = 0.0;
  placement.angleDegrees = angle < 1e-3 ? 0.0 : angle;
  const Vector2 centre = toScreen.Apply({width * 0.5f, height * 0.5f});
  const float w = width * scaleX;
  const float h = height * scaleY;
  placement.destination = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  return placement;
}

bool IsAxisAligned(const Affine2& map) { return std::abs(map.b) < AXIS_TOLERANCE && std::abs(map.c) < AXIS_TOLERANCE; }

}  // namespace

void Painter::Begin(SDL_Renderer* target) {
  _target = target;
  _width = 0;
  _height = 0;
  if (_target != nullptr) SDL_GetRendererOutputSize(_target, &_width, &_height);
}

void Painter::Clear(Color color) {
  if (_target == nullptr) return;
  SDL_SetRenderDrawColor(_target, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 255);
  SDL_RenderClear(_target);
}

bool Painter::IsOnScreen(float width, float height, const Affine2& toScreen) const {
  const Vector2 corners[] = {toScreen.Apply({0.0f, 0.0f}), toScreen.Apply({width, 0.0f}), toScreen.Apply({0.0f, height}),
                             toScreen.Apply({width, height})};
  float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Vector2& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  return right > 0.0f && bottom > 0.0f && left < static_cast<float>(_width) && top < static_cast<float>(_height);
}

void Painter::DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) {
  if (_target == nullptr || !texture || source.width <= 0 || source.height <= 0) return;
  const Uint8 alpha = Color::ToByte(tint.a);
  if (alpha == 0) return;
  const float width = static_cast<float>(source.width);
  const float height = static_cast<float>(source.height);
  if (!IsOnScreen(width, height, toScreen)) return;
  SDL_SetTextureColorMod(texture.Get(), Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
  SDL_SetTextureAlphaMod(texture.Get(), alpha);
  const SDL_Rect src{source.x, source.y, source.width, source.height};

  if (IsAxisAligned(toScreen) && std::abs(std::abs(toScreen.a) - 1.0f) < EXACT_SCALE_TOLERANCE &&
      std::abs(std::abs(toScreen.d) - 1.0f) < EXACT_SCALE_TOLERANCE) {
    // Pixel for pixel, on whole pixels: sharp, and the same on every renderer.
    const float left = toScreen.a > 0.0f ? toScreen.tx : toScreen.tx - width;
    const float top = toScreen.d > 0.0f ? toScreen.ty : toScreen.ty - height;
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), source.width, source.height};
    const int flip = (toScreen.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (toScreen.d < 0.0f ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
      SDL_RenderCopy(_target, texture.Get(), &src, &dst);
    } else {
      SDL_RenderCopyEx(_target, texture.Get(), &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  const Placement placement = Place(width, height, toScreen);
  if (placement.angleDegrees == 0.0 && !placement.mirrored) {
    SDL_RenderCopyF(_target, texture.Get(), &src, &placement.destination);
  } else {
    SDL_RenderCopyExF(_target, texture.Get(), &src, &placement.destination, placement.angleDegrees, nullptr,
                      placement.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void Painter::FillRect(float width, float height, const Affine2& toScreen, Color color) {
  if (_target == nullptr || width <= 0.0f || height <= 0.0f) return;
  const Uint8 alpha = Color::ToByte(color.a);
  if (alpha == 0 || !IsOnScreen(width, height, toScreen)) return;
  const SDL_Color vertexColor{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), alpha};
  if (IsAxisAligned(toScreen)) {
    const Vector2 a = toScreen.Apply({0.0f, 0.0f});
    const Vector2 b = toScreen.Apply({width, height});
    const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_target, vertexColor.r, vertexColor.g, vertexColor.b, vertexColor.a);
    SDL_RenderFillRectF(_target, &rect);
    return;
  }
  const Vector2 corners[] = {toScreen.Apply({0.0f, 0.0f}), toScreen.Apply({width, 0.0f}), toScreen.Apply({width, height}),
                             toScreen.Apply({0.0f, height})};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, vertexColor, {0.0f, 0.0f}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_target, nullptr, vertices, 4, indices, 6);
}

const std::string& Painter::RasterKey(const Picture& picture, int rasterWidth) {
  char digits[16];
  const std::size_t length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, rasterWidth).ptr - digits);
  _rasterKey.assign("picture:");
  _rasterKey.append(picture.Name()).append(1, '@').append(digits, length);
  return _rasterKey;
}

const Texture* Painter::Raster(const Sprite& sprite, int rasterWidth) {
  if (const Texture* cached = _textures.Find(RasterKey(*sprite.picture, rasterWidth))) return cached;
  SurfacePtr raster = sprite.picture->Rasterize(rasterWidth);
  if (!raster) return nullptr;
  Texture texture = Texture::FromSurface(_target, raster.get());
  if (!texture) return nullptr;
  return _textures.Insert(RasterKey(*sprite.picture, rasterWidth), std::move(texture));
}

void Painter::DrawSprite(const Sprite& sprite, const Affine2& pictureToScreen, Color tint, float fillAmount,
                         RasterSizing& sizing) {
  if (_target == nullptr || sprite.picture == nullptr || tint.a <= 0.0f) return;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  const float regionWidth = static_cast<float>(sprite.region.width);
  const float regionHeight = static_cast<float>(sprite.region.height);
  if (fill <= 0.0f || !IsOnScreen(regionWidth * fill, regionHeight, pictureToScreen)) return;

  const Picture& picture = *sprite.picture;
  int rasterWidth = picture.Width();
  if (picture.IsVector()) {
    const float onScreen = std::max(std::hypot(pictureToScreen.a, pictureToScreen.c), std::hypot(pictureToScreen.b, pictureToScreen.d));
    const float limit = static_cast<float>(MAXIMUM_RASTER_SIDE) / static_cast<float>(std::max(picture.Width(), picture.Height()));
    const int exact = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.Width()) * std::min(onScreen, limit))));
    rasterWidth = sizing.Choose(exact, [&](int width) { return _textures.Find(RasterKey(picture, width)) != nullptr; });
  }
  const Texture* texture = Raster(sprite, rasterWidth);
  if (texture == nullptr) return;

  // A whole region of a picture drawn at its own size (every PNG) needs no rescaling.
  if (fill == 1.0f && texture->Width() == picture.Width() && texture->Height() == picture.Height()) {
    DrawTexture(*texture, sprite.region, pictureToScreen, tint);
    return;
  }
  // Raster pixels per picture pixel, on each axis (the rasterizer rounds the height).
  const float scaleX = static_cast<float>(texture->Width()) / static_cast<float>(picture.Width());
  const float scaleY = static_cast<float>(texture->Height()) / static_cast<float>(picture.Height());
  const int left = static_cast<int>(std::lround(static_cast<float>(sprite.region.x) * scaleX));
  const int top = static_cast<int>(std::lround(static_cast<float>(sprite.region.y) * scaleY));
  const int right = static_cast<int>(std::lround(static_cast<float>(sprite.region.x) * scaleX + regionWidth * scaleX * fill));
  const int bottom = static_cast<int>(std::lround(static_cast<float>(sprite.region.y + sprite.region.height) * scaleY));
  const PixelRect source{left, top, std::min(right, texture->Width()) - left, std::min(bottom, texture->Height()) - top};
  Affine2 rasterToPicture;
  rasterToPicture.a = 1.0f / scaleX;
  rasterToPicture.d = 1.0f / scaleY;
  DrawTexture(*texture, source, pictureToScreen * rasterToPicture, tint);
}

void Painter::End() {
  _textures.EndFrame();
  _target = nullptr;
}

}  // namespace engine

/*
 * Carries out drawing commands with an SDL renderer, choosing for each the simplest SDL call that
 * can express its map to the screen. Textures travel as integer handles that hold SDL texture
 * pointers. BeginFrame must run before drawing, because the off-screen tests use the frame size it
 * stores. Copies on whole pixels take integer rectangles, other pictures go through Place, and
 * rectangles that are not axis-aligned are filled as triangles.
 */
#include "engine/render/SdlRendererDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/Quad.h"

namespace engine {

namespace {

// An unrotated rectangle, then a turn about its centre, with an optional left-right mirroring of
// the picture.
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
  // For a map without shear the determinant is the product of both scales, so this division yields
  // the vertical one with its sign. A width scale of zero gives zero instead of dividing by it.
  float scaleY = scaleX > 0.0f ? determinant / scaleX : 0.0f;
  double angle = std::atan2(toScreen.c, toScreen.a) * 180.0 / std::numbers::pi;
  Placement placement;
  // SDL is asked for a horizontal flip, and a vertical flip equals a horizontal one plus a half
  // turn. For a = -2, d = 2 the scales are 2 and -2 and the angle 180; adding 180 gives 360, which
  // wraps to 0, leaving a plain mirroring.
  if (scaleY < 0.0f) {
    placement.mirrored = true;
    scaleY = -scaleY;
    angle += 180.0;
  }
  angle = std::fmod(angle, 360.0);
  if (angle < 0.0) angle += 360.0;
  // Angles within a thousandth of a degree of a full turn or of zero become exactly 0, because
  // DrawTexture compares with 0.0 to pick the copy without rotation.
  if (angle > 360.0 - 1e-3) angle = 0.0;
  placement.angleDegrees = angle < 1e-3 ? 0.0 : angle;
  // The centre is the one point that the later turn leaves in place, so the rectangle is laid out
  // around its mapped position.
  const Vector2 centre = toScreen.Apply({width * 0.5f, height * 0.5f});
  const float w = width * scaleX;
  const float h = height * scaleY;
  placement.destination = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  return placement;
}

SDL_Texture* Get(const Texture& texture) { return reinterpret_cast<SDL_Texture*>(texture.Handle()); }

}  // namespace

// The device owns the renderer it was given, so nobody else may destroy it.
SdlRendererDevice::~SdlRendererDevice() { SDL_DestroyRenderer(_renderer); }

FrameSize SdlRendererDevice::Size() const {
  FrameSize size;
  SDL_GetRendererOutputSize(_renderer, &size.width, &size.height);
  return size;
}

// Gives an empty texture on failure, silently for a null surface and with a log line when the
// upload fails. The surface is only read and not freed here.
Texture SdlRendererDevice::MakeTexture(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  if (texture == nullptr) {
    log::Error(std::string("Cannot upload a picture of ") + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
               ": " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return MadeTexture(reinterpret_cast<std::uintptr_t>(texture), surface->w, surface->h);
}

void SdlRendererDevice::FreeTexture(std::uintptr_t handle) { SDL_DestroyTexture(reinterpret_cast<SDL_Texture*>(handle)); }

void SdlRendererDevice::Clear(Color color) {
  // The colour's alpha is ignored: the background is opaque.
  SDL_SetRenderDrawColor(_renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), 255);
  SDL_RenderClear(_renderer);
}

void SdlRendererDevice::DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) {
  if (!texture || source.width <= 0 || source.height <= 0) return;
  const Uint8 alpha = Color::ToByte(tint.a);
  if (alpha == 0) return;
  const float width = static_cast<float>(source.width);
  const float height = static_cast<float>(source.height);
  if (!IsOnScreen(width, height, toScreen, _frame)) return;
  // SDL keeps the tint on the texture, so it is set for each draw; otherwise the tint of the last
  // drawer of a shared texture would carry over.
  SDL_SetTextureColorMod(Get(texture), Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
  SDL_SetTextureAlphaMod(Get(texture), alpha);
  const SDL_Rect src{source.x, source.y, source.width, source.height};

  if (IsWholePixelCopy(toScreen)) {
    // Pixel for pixel, on whole pixels: sharp, and the same on every renderer.
    const float left = toScreen.a > 0.0f ? toScreen.tx : toScreen.tx - width;
    const float top = toScreen.d > 0.0f ? toScreen.ty : toScreen.ty - height;
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), source.width, source.height};
    const int flip = (toScreen.a < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (toScreen.d < 0.0f ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
      SDL_RenderCopy(_renderer, Get(texture), &src, &dst);
    } else {
      SDL_RenderCopyEx(_renderer, Get(texture), &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  const Placement placement = Place(width, height, toScreen);
  if (placement.angleDegrees == 0.0 && !placement.mirrored) {
    SDL_RenderCopyF(_renderer, Get(texture), &src, &placement.destination);
  } else {
    // The null centre makes SDL turn about the middle of the destination, as Place assumes.
    SDL_RenderCopyExF(_renderer, Get(texture), &src, &placement.destination, placement.angleDegrees, nullptr,
                      placement.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
}

void SdlRendererDevice::FillRect(float width, float height, const Affine2& toScreen, Color color) {
  if (width <= 0.0f || height <= 0.0f) return;
  const Uint8 alpha = Color::ToByte(color.a);
  if (alpha == 0 || !IsOnScreen(width, height, toScreen, _frame)) return;
  const SDL_Color vertexColor{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), alpha};
  if (IsAxisAligned(toScreen)) {
    // Two opposite corners are enough here, but a flip or quarter turn can swap which is smaller,
    // hence the minimum and the absolute difference.
    const Vector2 a = toScreen.Apply({0.0f, 0.0f});
    const Vector2 b = toScreen.Apply({width, height});
    const SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, vertexColor.r, vertexColor.g, vertexColor.b, vertexColor.a);
    SDL_RenderFillRectF(_renderer, &rect);
    return;
  }
  const Vector2 corners[] = {toScreen.Apply({0.0f, 0.0f}), toScreen.Apply({width, 0.0f}), toScreen.Apply({width, height}),
                             toScreen.Apply({0.0f, height})};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x, corners[i].y}, vertexColor, {0.0f, 0.0f}};
  // Two triangles that share the diagonal from corner 0 to corner 2; the corners above must go
  // round the outline in order for this to cover the rectangle.
  const int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, vertices, 4, indices, 6);
}

// Reads the whole output, so the surface must be ARGB8888 and at least as large as Size().
std::string SdlRendererDevice::ReadPixels(SDL_Surface& pixels) {
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.pixels, pixels.pitch) != 0) return SDL_GetError();
  return {};
}

void SdlRendererDevice::Present() { SDL_RenderPresent(_renderer); }

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

/// The size of the frames drawn, in pixels.
struct FrameSize {
  int width = 0;
  int height = 0;

  constexpr bool operator==(const FrameSize&) const = default;
};

/// A corner of a textured rectangle as a device sends it: frame pixels, texture
/// coordinates, and the tint with red in the lowest byte.
struct QuadVertex {
  float x, y, u, v;
  std::uint32_t color;
};

/// A rectangle placed by a device and kept by whoever drew it, so that drawing it again
/// unchanged in a later frame costs a copy. Good while its texture lives and the frame
/// keeps its size.
struct PreparedQuad {
  std::uint32_t texture = 0;
  bool visible = false;
  QuadVertex corners[4] = {};
};

/// What frames are drawn with: a window's OpenGL context (`GlDevice`) or one of SDL's
/// renderers (`SdlRendererDevice`: the window's when OpenGL is missing, and headless a
/// software renderer on an off-screen surface). Shapes are placed by an affine map from
/// their own pixels (x right, y down, origin at the top-left corner) to the frame's
/// pixels (x right, y down); a map that mirrors draws the picture mirrored.
///
/// Draws may be collected and sent on together: everything asked for is on the frame
/// once it is read back or shown. Used from the main thread only.
class DrawDevice {
 public:
  DrawDevice() = default;
  virtual ~DrawDevice() = default;
  DrawDevice(const DrawDevice&) = delete;
  DrawDevice& operator=(const DrawDevice&) = delete;

  virtual FrameSize Size() const = 0;
  /// Uploads a picture; a null texture, with a log line, when that fails. Textures
  /// must be gone before their device is.
  virtual Texture MakeTexture(SDL_Surface* surface) = 0;

  /// Starts a frame: the frame's size is read again (a window may have been resized).
  virtual void BeginFrame() = 0;
  virtual void Clear(Color color) = 0;
  /// The part `source` of `texture`, tinted (colour and alpha multiply the texture's).
  /// A map that is a whole-pixel shift of 1:1 pixels is drawn pixel for pixel.
  virtual void DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) = 0;
  /// A rectangle of `width` x `height` in its own pixels.
  virtual void FillRect(float width, float height, const Affine2& toScreen, Color color) = 0;
  /// Places what `DrawTexture` would draw into `quad`, to be drawn with `DrawPrepared`
  /// in this frame and later ones; false where the device draws only with `DrawTexture`.
  virtual bool Prepare(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint,
                       PreparedQuad& quad) = 0;
  virtual void DrawPrepared(const PreparedQuad& quad) = 0;
  /// The frame drawn so far into `pixels`, a surface of the frame's size in ARGB8888,
  /// opaque. Returns why it failed, or empty.
  virtual std::string ReadPixels(SDL_Surface& pixels) = 0;
  /// Shows the frame (a window) and starts the next one empty.
  virtual void Present() = 0;

 protected:
  friend class Texture;
  Texture MadeTexture(std::uintptr_t handle, int width, int height) { return Texture(*this, handle, width, height); }
  virtual void FreeTexture(std::uintptr_t handle) = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/GlFunctions.h"

struct SDL_Window;

namespace engine {

/// Draws a window's frames with OpenGL 2.1: every textured rectangle of a frame goes
/// into one vertex list, and consecutive rectangles of one texture are drawn with one
/// call. Small pictures share atlas pages, so a frame of a thousand sprites of a few
/// pictures costs a few draw calls, whatever order they are drawn in.
/// Whole-pixel 1:1 rectangles are placed on whole pixels and sampled at texel centres,
/// so they are drawn exactly. Vsync follows SDL's render vsync hint (on by default).
class GlDevice final : public DrawDevice {
 public:
  /// Pictures no larger than this on either side go on atlas pages of this side, of
  /// which there are at most `ATLAS_PAGES` (4 MiB each).
  static constexpr int ATLAS_LARGEST_SIDE = 256;
  static constexpr int ATLAS_PAGE_SIDE = 1024;
  static constexpr int ATLAS_PAGES = 8;

  /// Null, with a log line, when the window has no usable OpenGL 2.1 context.
  static std::unique_ptr<GlDevice> Create(SDL_Window* window);
  ~GlDevice() override;

  FrameSize Size() const override;
  Texture MakeTexture(SDL_Surface* surface) override;
  void BeginFrame() override;
  void Clear(Color color) override;
  void DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) override;
  void FillRect(float width, float height, const Affine2& toScreen, Color color) override;
  bool Prepare(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint,
               PreparedQuad& quad) override;
  void DrawPrepared(const PreparedQuad& quad) override;
  std::string ReadPixels(SDL_Surface& pixels) override;
  void Present() override;

 private:
  // What a texture handle names: a texture of its own, or a place on an atlas page.
  struct Slot {
    GLuint texture = 0;
    std::optional<AtlasPacker::Place> place;
    int width = 0;
    int height = 0;
    // Texture coordinates per pixel, and of the picture's top-left pixel.
    float perWidth = 0.0f;
    float perHeight = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
  };

  GlDevice(SDL_Window* window, void* context)
      : _window(window), _context(context), _atlas(ATLAS_PAGE_SIDE, ATLAS_PAGES) {}
  /// Why the context cannot draw, or empty.
  std::string SetUp();
  void FreeTexture(std::uintptr_t handle) override;
  /// Places a `width` x `height` rectangle showing the texture coordinates u0..u1,
  /// v0..v1 of `texture`.
  void Place(GLuint texture, const Affine2& toScreen, float width, float height, float u0, float v0, float u1, float v1,
             Color tint, PreparedQuad& quad) const;
  void Flush();
  /// Uploads `pixels` (ARGB8888) onto a place on an atlas page, with its border; false
  /// when there is no room.
  bool UploadToAtlas(const SDL_Surface& pixels, Slot& slot);
  GLuint MakeGlTexture(int width, int height, const void* pixels, int rowLength);

  SDL_Window* _window;
  void* _context;
  GlFunctions _gl;
  bool _functionsFound = false;
  GLuint _program = 0;
  GLint _pixelsToClip = -1;
  GLuint _vertexBuffer = 0;
  GLuint _indexBuffer = 0;
  GLuint _white = 0;
  GLint _maximumTextureSide = 0;
  FrameSize _frame;
  // The frame's rectangles not yet sent, four corners each; the list never grows.
  std::vector<QuadVertex> _vertices;
  std::size_t _vertexCount = 0;
  // Handles are indices into the slots; freed slots are taken again.
  std::vector<Slot> _slots;
  std::vector<std::uintptr_t> _freeSlots;
  AtlasPacker _atlas;
  std::vector<GLuint> _atlasPages;
  GLuint _batchTexture = 0;
  GLuint _boundTexture = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawDevice.h"
#include "engine/render/GlFunctions.h"

struct SDL_Window;

namespace engine {

/// Draws a window's frames with OpenGL 2.1: every textured rectangle of a frame goes
/// into one vertex list, and consecutive rectangles of one texture are drawn with one
/// call, so a frame of a thousand sprites of a few pictures costs a few draw calls.
/// Whole-pixel 1:1 rectangles are placed on whole pixels and sampled at texel centres,
/// so they are drawn exactly. Vsync follows SDL's render vsync hint (on by default).
class GlDevice final : public DrawDevice {
 public:
  /// Null, with a log line, when the window has no usable OpenGL 2.1 context.
  static std::unique_ptr<GlDevice> Create(SDL_Window* window);
  ~GlDevice() override;

  FrameSize Size() const override;
  Texture MakeTexture(SDL_Surface* surface) override;
  void BeginFrame() override;
  void Clear(Color color) override;
  void DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) override;
  void FillRect(float width, float height, const Affine2& toScreen, Color color) override;
  std::string ReadPixels(SDL_Surface& pixels) override;
  void Present() override;

 private:
  struct Vertex {
    float x, y, u, v;
    // Red in the lowest byte: the bytes in memory are red, green, blue, alpha.
    std::uint32_t color;
  };

  GlDevice(SDL_Window* window, void* context) : _window(window), _context(context) {}
  /// Why the context cannot draw, or empty.
  std::string SetUp();
  void FreeTexture(std::uintptr_t handle) override;
  void AddQuad(std::uintptr_t texture, const Affine2& toScreen, float width, float height, float u0, float v0, float u1,
               float v1, Color tint);
  void Flush();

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
  std::vector<Vertex> _vertices;
  std::size_t _vertexCount = 0;
  std::uintptr_t _batchTexture = 0;
  std::uintptr_t _boundTexture = 0;
};

}  // namespace engine

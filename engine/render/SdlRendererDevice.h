#pragma once

#include "engine/render/DrawDevice.h"

struct SDL_Renderer;

namespace engine {

/// Draws with one of SDL's renderers: the software renderer of headless runs, whose
/// output is the same on every machine, or a window's renderer where OpenGL is missing.
/// Whole-pixel 1:1 copies go through SDL's plain copy, so they are exact.
class SdlRendererDevice final : public DrawDevice {
 public:
  /// Takes `renderer` over.
  explicit SdlRendererDevice(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~SdlRendererDevice() override;

  FrameSize Size() const override;
  Texture MakeTexture(SDL_Surface* surface) override;
  void BeginFrame() override { _frame = Size(); }
  void Clear(Color color) override;
  void DrawTexture(const Texture& texture, const PixelRect& source, const Affine2& toScreen, Color tint) override;
  void FillRect(float width, float height, const Affine2& toScreen, Color color) override;
  /// SDL's renderer places rectangles itself, whole-pixel copies exactly: nothing is
  /// prepared.
  bool Prepare(const Texture&, const PixelRect&, const Affine2&, Color, PreparedQuad&) override { return false; }
  void DrawPrepared(const PreparedQuad&) override {}
  std::string ReadPixels(SDL_Surface& pixels) override;
  void Present() override;

 private:
  void FreeTexture(std::uintptr_t handle) override;

  SDL_Renderer* _renderer;
  FrameSize _frame;
};

}  // namespace engine

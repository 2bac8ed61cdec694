#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/PictureDifference.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine::testing {

/// The colour at a pixel of an ARGB picture, as 0xRRGGBB.
inline std::uint32_t Pixel(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

/// A headless engine drawing frames of `width` x `height`, with the render test data
/// and the project's content as content roots, and the pictures it draws.
class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(int width = 320, int height = 180)
      : engine(EngineConfig{std::filesystem::temp_directory_path(),
                            {std::filesystem::path(LUMENHOLD_TEST_DATA_DIR) / "render", LUMENHOLD_CONTENT_DIR}},
               std::make_unique<HeadlessPlatform>(1.0 / 60.0, width, height)) {}

  /// Runs one frame and returns its picture, as a screenshot saves it.
  SurfacePtr Capture(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumenhold-render-tests";
    const std::filesystem::path path = folder / (name + ".png");
    const auto ticket = engine.GetRenderer().RequestScreenshot(path);
    engine.RunFrame();
    std::string error;
    EXPECT_EQ(engine.GetRenderer().Screenshot(ticket, &error), Renderer::ScreenshotState::Saved) << error;
    return Load(path);
  }

  static SurfacePtr Load(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) return nullptr;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    return converted;
  }

  LogCapture logCapture;
  Engine engine;
};

}  // namespace engine::testing

// The OpenGL device on SDL's off-screen video driver (Mesa's software OpenGL); skipped
// where the machine has no OpenGL.
#include "engine/render/GlDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Surface.h"

namespace engine {
namespace {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 32;

class GlDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video driver: " << SDL_GetError();
    static const bool openGlKept = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!openGlKept) GTEST_SKIP() << "no OpenGL library: " << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    device = GlDevice::Create(window);
    if (device == nullptr) GTEST_SKIP() << "no OpenGL 2.1 context";
    device->BeginFrame();
  }
  // The video system and OpenGL's library stay loaded for the rest of the process: what
  // the driver keeps for the process stays reachable, so the leak checker is quiet.
  void TearDown() override {
    device.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
  }

  // A picture whose pixel (x, y) is `colors[y * width + x]`, ARGB.
  Texture Picture(int width, int height, const std::vector<Uint32>& colors) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < width; ++x) row[x] = colors[static_cast<std::size_t>(y * width + x)];
    }
    return device->MakeTexture(surface.get());
  }

  SurfacePtr Frame() {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(device->ReadPixels(*pixels), "");
    return pixels;
  }
  static Uint32 At(const SurfacePtr& frame, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(frame->pixels) + y * frame->pitch)[x];
  }
  static Affine2 Shift(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }

  SDL_Window* window = nullptr;
  std::unique_ptr<GlDevice> device;
};

constexpr Uint32 BLACK = 0xff000000u;
constexpr Uint32 RED = 0xffff0000u;
constexpr Uint32 GREEN = 0xff00ff00u;
constexpr Uint32 BLUE = 0xff0000ffu;
constexpr Uint32 WHITE = 0xffffffffu;

TEST_F(GlDeviceTest, AWholePixelCopyIsExactAndTopDownAndAMirrorFlipsIt) {
  const Texture picture = Picture(2, 2, {RED, GREEN, BLUE, WHITE});
  device->Clear({0.0f, 0.0f, 0.0f, 1.0f});
  // Off by less than half a pixel, and 1:1 within rounding: placed on whole pixels.
  device->DrawTexture(picture, {0, 0, 2, 2}, {1.001f, 0.0f, 0.0f, 0.999f, 10.3f, 4.8f}, {1.0f, 1.0f, 1.0f, 1.0f});
  device->DrawTexture(picture, {0, 0, 2, 2}, {-1.0f, 0.0f, 0.0f, 1.0f, 22.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  const SurfacePtr frame = Frame();
  EXPECT_EQ(At(frame, 10, 5), RED);
  EXPECT_EQ(At(frame, 11, 5), GREEN);
  EXPECT_EQ(At(frame, 10, 6), BLUE);
  EXPECT_EQ(At(frame, 11, 6), WHITE);
  EXPECT_EQ(At(frame, 9, 5), BLACK);
  EXPECT_EQ(At(frame, 12, 7), BLACK);
  EXPECT_EQ(At(frame, 20, 5), GREEN);
  EXPECT_EQ(At(frame, 21, 5), RED);
  EXPECT_EQ(At(frame, 20, 6), WHITE);
}

TEST_F(GlDeviceTest, TintsAndBlendsWithStraightAlpha) {
  const Texture picture = Picture(1, 1, {WHITE});
  device->Clear({0.0f, 0.0f, 1.0f, 1.0f});
  device->DrawTexture(picture, {0, 0, 1, 1}, Shift(1.0f, 1.0f), {1.0f, 0.0f, 0.0f, 0.5f});
  device->FillRect(1.0f, 1.0f, Shift(3.0f, 1.0f), {0.0f, 1.0f, 0.0f, 0.25f});
  const SurfacePtr frame = Frame();
  const auto near = [](Uint32 actual, int r, int g, int b) {
    const int channels[] = {r, g, b};
    for (int i = 0; i < 3; ++i) {
      const int value = static_cast<int>((actual >> (16 - 8 * i)) & 0xffu);
      if (std::abs(value - channels[i]) > 1) return false;
    }
    return (actual >> 24) == 0xffu;
  };
  EXPECT_TRUE(near(At(frame, 1, 1), 128, 0, 127)) << std::hex << At(frame, 1, 1);
  EXPECT_TRUE(near(At(frame, 3, 1), 0, 64, 191)) << std::hex << At(frame, 3, 1);
}

// Consecutive draws of one texture go out together; a draw of another texture between
// them must still cover the first and lie under the last.
TEST_F(GlDeviceTest, BatchesKeepTheOrderOfDrawsAcrossTextures) {
  const Texture red = Picture(1, 1, {RED});
  const Texture blue = Picture(1, 1, {BLUE});
  device->Clear({0.0f, 0.0f, 0.0f, 1.0f});
  const Affine2 bigSquare{8.0f, 0.0f, 0.0f, 8.0f, 0.0f, 0.0f};
  device->DrawTexture(red, {0, 0, 1, 1}, bigSquare, {1.0f, 1.0f, 1.0f, 1.0f});
  device->DrawTexture(blue, {0, 0, 1, 1}, {4.0f, 0.0f, 0.0f, 4.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  device->DrawTexture(red, {0, 0, 1, 1}, Shift(3.0f, 3.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  const SurfacePtr frame = Frame();
  EXPECT_EQ(At(frame, 0, 0), RED);
  EXPECT_EQ(At(frame, 2, 2), BLUE);
  EXPECT_EQ(At(frame, 3, 3), RED);
  EXPECT_EQ(At(frame, 5, 5), BLUE);
}

TEST_F(GlDeviceTest, ATextureFreedBeforeTheFrameIsSentIsStillDrawn) {
  device->Clear({0.0f, 0.0f, 0.0f, 1.0f});
  {
    const Texture green = Picture(1, 1, {GREEN});
    device->DrawTexture(green, {0, 0, 1, 1}, Shift(2.0f, 2.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  }
  const Texture red = Picture(1, 1, {RED});
  device->DrawTexture(red, {0, 0, 1, 1}, Shift(4.0f, 2.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  const SurfacePtr frame = Frame();
  EXPECT_EQ(At(frame, 2, 2), GREEN);
  EXPECT_EQ(At(frame, 4, 2), RED);
}

// Small pictures share atlas pages; drawn larger, a picture's edge is blended with its
// own border, never with the picture next to it on the page.
TEST_F(GlDeviceTest, AScaledPictureTakesNoColourFromItsNeighboursOnThePage) {
  const Texture red = Picture(2, 2, {RED, RED, RED, RED});
  const Texture blue = Picture(2, 2, {BLUE, BLUE, BLUE, BLUE});
  device->Clear({0.0f, 0.0f, 0.0f, 1.0f});
  device->DrawTexture(red, {0, 0, 2, 2}, {7.5f, 0.0f, 0.0f, 7.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  device->DrawTexture(blue, {0, 0, 2, 2}, {7.5f, 0.0f, 0.0f, 7.5f, 20.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
  const SurfacePtr frame = Frame();
  for (const int x : {0, 7, 14}) {
    for (const int y : {0, 7, 14}) {
      EXPECT_EQ(At(frame, x, y), RED) << x << "," << y;
      EXPECT_EQ(At(frame, 20 + x, y), BLUE) << x << "," << y;
    }
  }
}

// Larger pictures get a texture of their own.
TEST_F(GlDeviceTest, APictureLargerThanAnAtlasPlaceIsDrawnToo) {
  const int width = GlDevice::ATLAS_LARGEST_SIDE + 44;
  std::vector<Uint32> colors(static_cast<std::size_t>(width), GREEN);
  colors[40] = RED;
  const Texture wide = Picture(width, 1, colors);
  device->Clear({0.0f, 0.0f, 0.0f, 1.0f});
  device->DrawTexture(wide, {0, 0, width, 1}, Shift(-30.0f, 3.0f), {1.0f, 1.0f, 1.0f, 1.0f});
  const SurfacePtr frame = Frame();
  EXPECT_EQ(At(frame, 9, 3), GREEN);
  EXPECT_EQ(At(frame, 10, 3), RED);
  EXPECT_EQ(At(frame, 11, 3), GREEN);
  EXPECT_EQ(At(frame, 10, 4), BLACK);
}

TEST_F(GlDeviceTest, AFrameFollowsTheWindowsNewSize) {
  SDL_SetWindowSize(window, WIDTH / 2, HEIGHT / 2);
  device->BeginFrame();
  EXPECT_EQ(device->Size().width, WIDTH / 2);
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, WIDTH / 2, HEIGHT / 2, 32, SDL_PIXELFORMAT_ARGB8888));
  const Texture red = Picture(1, 1, {RED});
  device->Clear({0.0f, 0.0f, 0.0f, 1.0f});
  // The bottom-right pixel of the smaller frame: the map to clip space followed it.
  device->DrawTexture(red, {0, 0, 1, 1}, Shift(WIDTH / 2 - 1, HEIGHT / 2 - 1), {1.0f, 1.0f, 1.0f, 1.0f});
  ASSERT_EQ(device->ReadPixels(*pixels), "");
  EXPECT_EQ(At(pixels, WIDTH / 2 - 1, HEIGHT / 2 - 1), RED);
  EXPECT_EQ(At(pixels, WIDTH / 2 - 2, HEIGHT / 2 - 1), BLACK);
}

}  // namespace
}  // namespace engine

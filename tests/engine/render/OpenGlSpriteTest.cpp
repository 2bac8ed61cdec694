// Sprites drawn in a window with OpenGL (SDL's off-screen video driver, Mesa's software
// OpenGL; skipped where the machine has none). A sprite that stands still is drawn
// again from the rectangle it kept, so every change must show in the next frame. The
// frame is 320 x 180 and the camera shows 180 units: one unit is one pixel, the origin
// is pixel (160, 90).
#include <SDL.h>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr std::uint32_t BACKGROUND = 0x102030;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t WHITE = 0xFFFFFF;

std::unique_ptr<Platform> OpenGlWindow() {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Held for the rest of the process: OpenGL's driver stays loaded after the window
  // is gone, and what it keeps for the process stays reachable for the leak checker.
  static const bool openGlKept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  if (!openGlKept) return nullptr;
  WindowSettings settings;
  settings.width = 320;
  settings.height = 180;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(settings);
  if (platform == nullptr || dynamic_cast<GlDevice*>(platform->DrawTarget()) == nullptr) return nullptr;
  return platform;
}

class OpenGlSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::unique_ptr<Platform> window = OpenGlWindow();
    if (window == nullptr) GTEST_SKIP() << "no OpenGL window on this machine";
    platform = static_cast<SdlPlatform*>(window.get());
    engine = std::make_unique<Engine>(
        EngineConfig{std::filesystem::temp_directory_path(),
                     {std::filesystem::path(LUMENHOLD_TEST_DATA_DIR) / "render", LUMENHOLD_CONTENT_DIR}},
        std::move(window));
    Camera& camera = engine->CreateGameObject("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(90.0f);
    camera.SetBackgroundColor(*Color::FromHex("#102030"));
  }

  SurfacePtr Frame() {
    engine->RunFrame();
    const FrameSize size = engine->GetRenderer().OutputSize();
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    // The frame just shown stays in the window's buffer to be read: draw it again.
    engine->GetRenderer().DrawFrame(engine->GetUi());
    EXPECT_EQ(platform->DrawTarget()->ReadPixels(*pixels), "");
    return pixels;
  }

  LogCapture logCapture;
  SdlPlatform* platform = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(OpenGlSpriteTest, EveryChangeToAStillSpriteShowsInTheNextFrame) {
  auto& sprite = engine->CreateGameObject("Sprite").AddComponent<SpriteRenderer>();
  sprite.SetSprite("White");
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Pixel(*Frame(), 160, 90), WHITE) << "still, frame " << frame;

  sprite.SetColor(*Color::FromHex("#ff0000"));
  EXPECT_EQ(Pixel(*Frame(), 160, 90), RED) << "new colour";

  sprite.GetTransform().SetLocalPosition({40.0f, 0.0f, 0.0f});
  SurfacePtr moved = Frame();
  EXPECT_EQ(Pixel(*moved, 160, 90), BACKGROUND) << "moved away";
  EXPECT_EQ(Pixel(*moved, 200, 90), RED) << "moved there";

  sprite.GetGameObject().SetActive(false);
  EXPECT_EQ(Pixel(*Frame(), 200, 90), BACKGROUND) << "hidden";
  sprite.GetGameObject().SetActive(true);
  EXPECT_EQ(Pixel(*Frame(), 200, 90), RED) << "shown again";

  sprite.SetColor(*Color::FromHex("#ffffff"));
  sprite.SetSprite("Quarters");
  sprite.GetTransform().SetLocalPosition({});
  EXPECT_EQ(Pixel(*Frame(), 155, 85), RED) << "new sprite, upper left";
  sprite.SetFlipX(true);
  EXPECT_EQ(Pixel(*Frame(), 155, 85), GREEN) << "flipped";
  sprite.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  EXPECT_EQ(Pixel(*Frame(), 155, 85), RED) << "flipped and turned back";
  sprite.GetTransform().SetLocalPosition({40.0f, 0.0f, 0.0f});
  sprite.SetFlipX(false);
  sprite.GetTransform().SetLocalEulerAngles({});
  sprite.SetSprite("White");
  sprite.SetColor(*Color::FromHex("#ff0000"));

  SDL_SetWindowSize(platform->Window(), 160, 90);
  // The camera keeps its height in units: the sprite is 40 units right of the middle,
  // at half the pixels.
  EXPECT_EQ(Pixel(*Frame(), 100, 45), RED) << "smaller window";
}

}  // namespace
}  // namespace engine::testing

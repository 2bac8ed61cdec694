#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class TextureCacheTest : public RenderTest {
 protected:
  Texture Make(int width) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    return engine.GetPlatform().DrawTarget()->MakeTexture(surface.get());
  }
};

TEST_F(TextureCacheTest, DropsTheLeastRecentlyUsedOverBudgetButNeverThisFramesTextures) {
  TextureCache cache(3 * 100 * 4);
  cache.Insert("a", Make(100));
  cache.Insert("b", Make(100));
  cache.EndFrame();
  cache.Insert("c", Make(100));
  cache.Find("a");
  cache.Insert("d", Make(100));  // four in this frame: over budget, but all in use
  cache.EndFrame();
  EXPECT_EQ(cache.Count(), 3u);
  EXPECT_EQ(cache.Find("b"), nullptr);
  ASSERT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Find("a")->Width(), 100);
  EXPECT_EQ(cache.Bytes(), 3u * 400u);
}

TEST_F(TextureCacheTest, InsertingAgainReplaces) {
  TextureCache cache;
  cache.Insert("a", Make(10));
  cache.Insert("a", Make(20));
  EXPECT_EQ(cache.Count(), 1u);
  EXPECT_EQ(cache.Find("a")->Width(), 20);
  EXPECT_EQ(cache.Bytes(), 80u);
}

}  // namespace
}  // namespace engine::testing

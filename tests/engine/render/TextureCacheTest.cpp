#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class TextureCacheTest : public RenderTest {
 public:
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

TEST_F(TextureCacheTest, AHeldTextureIsUsedWithoutItsKeyAndKeptAsUsed) {
  TextureCache cache(2 * 100 * 4);
  TextureCache::Held held;
  const Texture* a = cache.Insert("a", Make(100), held);
  cache.Insert("b", Make(100));
  cache.EndFrame();
  EXPECT_EQ(cache.Use(held), a);
  cache.Insert("c", Make(100));  // over budget: "b" goes, not the held "a" used this frame
  cache.EndFrame();
  EXPECT_NE(cache.Find("a"), nullptr);
  EXPECT_EQ(cache.Find("b"), nullptr);
}

// Once anything was dropped or replaced, a held entry may be gone: it is found again.
TEST_F(TextureCacheTest, AHeldTextureIsLetGoOnceAnyTextureIsDroppedOrReplaced) {
  struct Case {
    const char* name;
    void (*change)(TextureCacheTest&, TextureCache&);
  };
  const Case cases[] = {
      {"replaced", [](TextureCacheTest& test, TextureCache& cache) { cache.Insert("a", test.Make(20)); }},
      {"dropped", [](TextureCacheTest& test, TextureCache& cache) {
         cache.Insert("big", test.Make(1000));
         cache.EndFrame();
         cache.EndFrame();
       }},
  };
  for (const Case& c : cases) {
    TextureCache cache(1000 * 4);
    TextureCache::Held held;
    ASSERT_NE(cache.Insert("a", Make(10), held), nullptr);
    c.change(*this, cache);
    EXPECT_EQ(cache.Use(held), nullptr) << c.name;
  }
  TextureCache::Held never;
  TextureCache cache;
  EXPECT_EQ(cache.Use(never), nullptr);
  // Found again, it is held again.
  // Found again, it is held again, also when used already in this frame.
  TextureCache::Held found;
  cache.Insert("a", Make(20));
  cache.Insert("b", Make(30));
  ASSERT_NE(cache.Find("a", found), nullptr);
  EXPECT_EQ(cache.Use(found)->Width(), 20);
  ASSERT_NE(cache.Find("b", found), nullptr);
  EXPECT_EQ(cache.Use(found)->Width(), 30);
}

}  // namespace
}  // namespace engine::testing

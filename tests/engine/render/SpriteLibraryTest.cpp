/*
 * Looks sprites up by name in the renderer's own library, which serves both bare pictures and
 * asset files that describe a region of one; a name that gives no sprite yields null and a line in
 * the log.
 */
#include "engine/render/SpriteLibrary.h"

#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class SpriteLibraryTest : public RenderTest {
 protected:
  SpriteLibrary& Sprites() { return engine.GetRenderer().Sprites(); }
};

TEST_F(SpriteLibraryTest, APictureIsASpriteOfItsWholeSizePivotedInTheMiddle) {
  const Sprite* sprite = Sprites().Find("Quarters");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->region, (PixelRect{0, 0, 20, 20}));
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->Size().x, 20.0f);
  // The same pointer, not just an equal sprite: a second lookup makes no new one.
  EXPECT_EQ(Sprites().Find("Quarters"), sprite);
}

TEST_F(SpriteLibraryTest, AnAssetFileSharesThePictureOfItsSheet) {
  const Sprite* region = Sprites().Find("GreenQuarter");
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->picture, Sprites().Find("Quarters")->picture);
  EXPECT_EQ(region->region, (PixelRect{10, 0, 10, 10}));
  // The region is 10 pixels wide at 2 pixels per unit, hence 5 units.
  EXPECT_FLOAT_EQ(region->Size().x, 5.0f);
}

TEST_F(SpriteLibraryTest, BrokenAssetsAreReportedAndGiveNothing) {
  EXPECT_EQ(Sprites().Find("RegionOutside"), nullptr);
  EXPECT_EQ(Sprites().Find("MissingPicture"), nullptr);
  EXPECT_EQ(Sprites().Find("NotJson"), nullptr);
  // Quarters itself can be found, but not by a name that climbs out of the folder.
  EXPECT_EQ(Sprites().Find("../sprites/Quarters"), nullptr);
  EXPECT_EQ(logCapture.CountContaining("Sprite 'RegionOutside' failed to load: its region lies outside"), 1u);
  EXPECT_EQ(logCapture.CountContaining("Sprite 'MissingPicture' failed to load: its picture 'NoSuchPicture'"), 1u);
  EXPECT_EQ(logCapture.CountContaining("Sprite 'NotJson' failed to load"), 1u);
  EXPECT_EQ(logCapture.CountContaining("Sprite '../sprites/Quarters' not found"), 1u);
}

}  // namespace
}  // namespace engine::testing

// The showcase scene drawn by the software renderer, compared with its golden picture.
// The tolerance allows for small differences of font hinting and anti-aliasing between
// library builds; a sprite out of order, a missing glyph or a wrong colour exceeds it.
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr int CHANNEL_TOLERANCE = 32;
constexpr double LARGEST_DIFFERING_SHARE = 0.0003;
constexpr double LARGEST_MEAN_DIFFERENCE = 0.1;

class ShowcaseGoldenTest : public RenderTest {
 protected:
  ShowcaseGoldenTest() : RenderTest(1280, 720) {}
};

TEST_F(ShowcaseGoldenTest, MatchesTheGoldenPicture) {
  ASSERT_TRUE(engine.Scenes().LoadScene("Showcase"));
  engine.RunFrame();
  const SurfacePtr actual = Capture("Showcase");
  ASSERT_TRUE(actual);
  const std::filesystem::path goldenPath = std::filesystem::path(LUMENHOLD_TEST_DATA_DIR) / "render" / "Showcase.png";
  const SurfacePtr golden = Load(goldenPath);
  ASSERT_TRUE(golden) << "no golden picture at " << goldenPath;
  const PictureDifference difference = Compare(*actual, *golden, CHANNEL_TOLERANCE);
  ASSERT_TRUE(difference.sameSize);
  const double share = static_cast<double>(difference.differingPixels) / (actual->w * actual->h);
  EXPECT_LE(share, LARGEST_DIFFERING_SHARE) << "see " << (std::filesystem::temp_directory_path() / "lumenhold-render-tests");
  EXPECT_LE(difference.meanDifference, LARGEST_MEAN_DIFFERENCE);
  EXPECT_EQ(logCapture.CountContaining("rror"), 0u);
}

}  // namespace
}  // namespace engine::testing

// The showcase scene drawn by the software renderer, compared with its golden picture
// within the tolerance of golden checks.
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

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
  const auto difference = ComparePictures(*actual, *golden);
  ASSERT_TRUE(difference) << "the sizes differ";
  EXPECT_TRUE(difference->IsWithinTolerance())
      << difference->Describe() << "; the picture drawn is in " << (std::filesystem::temp_directory_path() / "lumenhold-render-tests");
  EXPECT_EQ(logCapture.CountContaining("rror"), 0u);
}

}  // namespace
}  // namespace engine::testing

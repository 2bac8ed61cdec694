/*
 * Follows a screenshot request by its ticket: it stays pending until a frame runs, and that frame
 * settles it as saved or failed.
 */
#include <fstream>

#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

using ScreenshotTest = RenderTest;

TEST_F(ScreenshotTest, SavesTheNextFrameWholeAndOnlyThen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumenhold-screenshot-test" / "made";
  // Removes the parent as well, so that saving has to make both folders and no older picture can
  // pass for the new one.
  std::filesystem::remove_all(folder.parent_path());
  const auto ticket = engine.GetRenderer().RequestScreenshot(folder / "shot.png");
  EXPECT_EQ(engine.GetRenderer().Screenshot(ticket), Renderer::ScreenshotState::Pending);
  engine.RunFrame();
  EXPECT_EQ(engine.GetRenderer().Screenshot(ticket), Renderer::ScreenshotState::Saved);
  const SurfacePtr shot = Load(folder / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.part"));
}

TEST_F(ScreenshotTest, AFolderThatCannotBeMadeFailsWithAReason) {
  const std::filesystem::path blocker = std::filesystem::temp_directory_path() / "lumenhold-screenshot-blocker";
  // A folder left at this path would keep the stream from making the file. The stream is a
  // temporary, closed before the request, so a plain file stands where the folder is needed.
  std::filesystem::remove_all(blocker);
  { std::ofstream(blocker) << "a file, not a folder"; }
  const auto ticket = engine.GetRenderer().RequestScreenshot(blocker / "shot.png");
  engine.RunFrame();
  std::string error;
  EXPECT_EQ(engine.GetRenderer().Screenshot(ticket, &error), Renderer::ScreenshotState::Failed);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(logCapture.CountContaining("not saved"), 1u);
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace engine::testing

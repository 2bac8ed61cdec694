// The first thing a player sees: the preload screen, the loading screen and the main
// menu, on the real content.
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/screens/LoadingController.h"
#include "tests/game/screens/GameRun.h"

namespace {

// The tests boot the game in simulated time and compare when things happen with the expected
// seconds. Moments come from two sources: log lines, whose first appearance the fixture notes with
// its time, and game events, whose handlers note the time or a value on the spot. Watching and
// subscribing come before the start, or early moments would be missed. The later tests step to a
// chosen point of the boot and read the state there.
class BootTest : public GameRun {
 protected:
  /// The simulated second in which a log line containing `text` appeared first.
  double TimeOf(const std::string& text) const {
    // A line that never came gives -1, which fails the lower bounds in the tests but would pass an
    // upper bound alone, so check both.
    const auto found = seen.find(text);
    return found != seen.end() ? found->second : -1.0;
  }
  void Watch(std::initializer_list<std::string> texts) {
    // The texts are copied into a vector because the array behind an initializer list does not
    // outlive the call, while the observer does.
    observer = engine::log::AddObserver([this, watched = std::vector<std::string>(texts)](std::string_view line) {
      for (const std::string& text : watched) {
        // Only the first appearance is kept. A line logged before the engine exists has no
        // simulated time and counts as second 0.
        if (line.find(text) != std::string_view::npos && !seen.contains(text)) seen[text] = engine ? Now() : 0.0;
      }
    });
  }
  // The observer holds a pointer to this fixture, so it must be gone before the fixture is.
  ~BootTest() override { engine::log::RemoveObserver(observer); }

  std::map<std::string, double> seen;
  engine::log::ObserverId observer = 0;
};

// A second run in one process finds the statistics started by the first.
std::string ErrorLines(const std::string& output) {
  std::istringstream lines(output);
  std::string errors;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[Error]") != std::string::npos &&
        line.find("TavrinStatistics already initialized") == std::string::npos) {
      errors += line + "\n";
    }
  }
  return errors;
}

TEST_F(BootTest, AFirstBootGoesThroughThePreloadAndLoadingScreensToTheMainMenu) {
  Watch({"PreloadController: Awake!", "PreloadController: DestroyPreloadScene!", "LoadingController: Initialize!"});
  // Both values start at -1, so an event that never fires fails the checks below.
  double menuOpened = -1.0;
  float barAtTheEnd = -1.0f;
  const engine::EventToken opened = TavrinSceneManager::OnWindowOpened.Subscribe([&](TavrinWindows window) {
    if (window == TavrinWindows::MainMenu) menuOpened = Now();
  });
  const engine::EventToken completed = LoadingController::OnLoadingSequenceCompleted.Subscribe([&] {
    // The bar is read inside the event because the loading scene is already unloaded when the run
    // ends.
    barAtTheEnd = engine->FindObject("Loading/LoadingBar/Fill")->GetComponent<engine::Image>()->FillAmount();
  });
  // The capture begins before the start, so errors logged during start-up count too.
  testing::internal::CaptureStderr();
  Start();
  RunSeconds(8.0);
  const std::string errors = ErrorLines(testing::internal::GetCapturedStderr());
  // The handlers refer to local variables of this test and the events are static, so both are
  // removed before the test returns.
  TavrinSceneManager::OnWindowOpened.Unsubscribe(opened);
  LoadingController::OnLoadingSequenceCompleted.Unsubscribe(completed);

  EXPECT_EQ(errors, "");
  EXPECT_GE(TimeOf("PreloadController: DestroyPreloadScene!"), 3.2);
  EXPECT_LT(TimeOf("PreloadController: DestroyPreloadScene!"), 3.2 + 3 * STEP_SECONDS)
      << "'Loading' is loaded long before: the preload scene goes one frame after its animation";
  EXPECT_GE(TimeOf("LoadingController: Initialize!"), TimeOf("PreloadController: DestroyPreloadScene!"));
  // The 6.2 s are the 3.2 s of the preload screen plus the three seconds of the loading screen.
  EXPECT_GE(menuOpened, 6.2) << "the loading screen stays its three seconds";
  EXPECT_LT(menuOpened, 6.2 + 4 * STEP_SECONDS);
  EXPECT_FLOAT_EQ(barAtTheEnd, 1.0f);
  EXPECT_FALSE(engine->Scenes().IsLoaded("Preload"));
  EXPECT_FALSE(engine->Scenes().IsLoaded("Loading"));
  EXPECT_NE(engine->FindObject("Button_MainMenu_Begin"), nullptr);
  EXPECT_TRUE(engine->GetInput().IsCursorVisible()) << "the preload screen hides the cursor, the menu shows it";
}

TEST_F(BootTest, TheLoadingScreenCountsScaledTimeSoAStoppedClockHoldsIt) {
  Start();
  // The clock is stopped only once the loading screen stands alone, so that the hold falls on its
  // three seconds and not on the preload animation.
  ASSERT_TRUE(
      RunUntil([this] { return engine->Scenes().IsLoaded("Loading") && !engine->Scenes().IsLoaded("Preload"); }));
  engine->GetTime().SetTimeScale(0.0);
  RunSeconds(5.0);
  EXPECT_NE(TavrinSceneManager::ActiveWindow(), TavrinWindows::MainMenu);
  const float held = engine->FindObject("Loading/LoadingBar/Fill")->GetComponent<engine::Image>()->FillAmount();
  EXPECT_LT(held, 0.1f);
  engine->GetTime().SetTimeScale(1.0);
  EXPECT_TRUE(RunToMainMenu());
  // The five stopped seconds are added in full: 3.2 + 5.0 + 3.0 = 11.2 s at the earliest. Now()
  // goes on while the scaled time stands still.
  EXPECT_GE(Now(), 3.2 + 5.0 + 3.0);
}

TEST_F(BootTest, ThePreloadScreenHidesTheCursorAndStartsTheMenuThemeAfterItsDelay) {
  Start();
  RunFrames(2);
  EXPECT_FALSE(engine->GetInput().IsCursorVisible());
  // Two frames in, the theme must not have begun; a further 0.25 s is enough for its delay to
  // pass.
  EXPECT_EQ(TavrinUISound::BackgroundLayerCount(), 0);
  RunSeconds(0.25);
  ASSERT_EQ(TavrinUISound::BackgroundLayerCount(), 1);
  ASSERT_NE(TavrinUISound::GetBackgroundMusic(0)->Clip(), nullptr);
  EXPECT_EQ(TavrinUISound::GetBackgroundMusic(0)->Clip()->Name(), "Music_MainMenu");
  EXPECT_TRUE(TavrinUISound::GetBackgroundMusic(0)->IsPlaying());
}

TEST_F(BootTest, TheFirstVisitOfTheMenuKeepsTheStartSoundAndLaterVisitsStartTheThemeAgain) {
  Start();
  ASSERT_TRUE(RunToMainMenu());
  RunFrames(2);
  engine::AudioSource* theme = TavrinUISound::GetBackgroundMusic(0);
  ASSERT_NE(theme, nullptr);
  // The position is kept for the comparison at the end: a theme that simply played on would be
  // further along, so a smaller value shows a restart.
  const std::uint64_t position = theme->TimeSamples();
  EXPECT_GT(theme->TimeSeconds(), 5.0) << "the theme has played since the preload screen";

  TavrinSceneManager::OpenWindow(TavrinWindows::Credits);  // no credits screen yet: the menu only hides
  RunFrames(2);
  TavrinSceneManager::OpenWindow(TavrinWindows::MainMenu);
  RunFrames(2);
  EXPECT_LT(theme->TimeSamples(), position) << "the menu's own music started again from the beginning";
}

}  // namespace

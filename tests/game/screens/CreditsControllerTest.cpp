// The credits in the real game: four pages changed only under full black, the main menu
// about 19.9 s after they show, the two music layers in step to the sample, every roll
// from page 1, and a story begun soon after the menu's return free of the credits' music.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "framework/core/Tavrin.h"
#include "game/screens/CreditsController.h"
#include "game/story/SpeechController.h"
#include "tests/game/screens/GameRun.h"

namespace {

class CreditsControllerTest : public GameRun {
 protected:
  static constexpr double FRAME_TOLERANCE_SECONDS = 3 * STEP_SECONDS;

  void SetUp() override { StartAtTheMainMenu(); }

  void StartAtTheMainMenu() {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    // The story speaks on the speech screen, which the boot preloads.
    ASSERT_TRUE(TavrinUIController::IsControllerLoaded<SpeechController>());
    RunFrames(2);
  }

  static CreditsController* Credits() { return TavrinUIController::TryGetController<CreditsController>(); }
  static bool CreditsShown() { return Credits() != nullptr && Credits()->GetGameObject().IsActiveSelf(); }
  static bool MenuShown() {
    const MainMenuController* menu = TavrinUIController::TryGetController<MainMenuController>();
    return menu != nullptr && menu->GetGameObject().IsActiveSelf();
  }

  /// Opens the credits as the end of the story does; the time they showed.
  double Roll() {
    TavrinSceneManager::OpenWindow(TavrinWindows::Credits);
    EXPECT_TRUE(RunUntil(CreditsShown, 5.0));
    return Now();
  }

  /// The page shown (1..4); 0 for none, -1 for more than one.
  static int ShownPage() {
    const CreditsController& credits = *Credits();
    const std::array<engine::GameObject*, 4> pages = {credits.Credits_1.Get(), credits.Credits_2.Get(),
                                                      credits.Credits_3.Get(), credits.Credits_4.Get()};
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
      if (pages[i]->IsActiveSelf()) shown = shown == 0 ? i + 1 : -1;
    }
    return shown;
  }
  static float Black() { return Credits()->Darkness->Alpha(); }
  static engine::AudioSource& Layer(int layer) { return *TavrinUISound::GetBackgroundMusic(layer); }
  static SpeechController& Speech() { return *TavrinUIController::TryGetController<SpeechController>(); }

  void ExpectFirstPageUnderFullBlack() {
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_FLOAT_EQ(Black(), 1.0f);
  }
};

TEST_F(CreditsControllerTest, PagesChangeOnlyUnderFullBlackAndTheMainMenuOpensAboutTwentySecondsOn) {
  // The ending leaves its black speech screen up and game input on.
  Speech().ChangeDarkness(1.0f, 0.0f);
  ASSERT_TRUE(Speech().GetGameObject().IsActiveSelf());
  InputManager::SetIsGameInputEnabled(true);
  const double shown = Roll();
  ExpectFirstPageUnderFullBlack();
  EXPECT_FALSE(Speech().GetGameObject().IsActiveSelf());
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  EXPECT_TRUE(engine->GetInput().IsCursorVisible());

  std::vector<double> changes;
  int page = ShownPage();
  bool cleared = false;
  while (!MenuShown() && Now() - shown < 25.0) {
    RunFrames(1);
    if (!CreditsShown()) break;
    cleared = cleared || Black() == 0.0f;
    if (ShownPage() == page) continue;
    EXPECT_EQ(ShownPage(), page + 1);
    EXPECT_FLOAT_EQ(Black(), 1.0f) << "page " << ShownPage() << " shown before the black was full";
    page = ShownPage();
    changes.push_back(Now() - shown);
  }
  EXPECT_TRUE(cleared) << "each page is seen";
  ASSERT_EQ(changes.size(), 3u);
  const std::array<double, 3> expected = {5.0, 9.55, 14.1};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(changes[i], expected[i], FRAME_TOLERANCE_SECONDS) << i;
  ASSERT_TRUE(MenuShown());
  EXPECT_NEAR(Now() - shown, 0.2 + 4 * 4.55 + 4.55 / 3, FRAME_TOLERANCE_SECONDS);
  EXPECT_EQ(ShownPage(), 4);
  EXPECT_FLOAT_EQ(Black(), 1.0f) << "the menu comes out of the black";
}

TEST_F(CreditsControllerTest, TheLayersPlayInStepToTheSample) {
  const std::uint64_t menuBefore = Layer(0).TimeSamples();
  Roll();
  engine::AudioSource& credits = Layer(1);
  EXPECT_EQ(credits.ClipName(), "Music_Credits");
  std::uint64_t last = 0;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    ASSERT_EQ(Layer(0).TimeSamples(), credits.TimeSamples()) << "frame " << frame;
    EXPECT_GT(credits.TimeSamples(), last);
    last = credits.TimeSamples();
  }
  EXPECT_LT(Layer(0).TimeSamples(), menuBefore) << "layer 0 was taken back to the credits' start";

  // With the step left out, both positions come from the mixer: in step there too.
  Credits()->SetEnabled(false);
  RunFrames(3);
  EXPECT_GT(credits.TimeSamples(), last);
  EXPECT_EQ(Layer(0).TimeSamples(), credits.TimeSamples());
}

TEST_F(CreditsControllerTest, EveryRollStartsOnPageOneUnderFullBlack) {
  Roll();
  ASSERT_TRUE(RunUntil(MenuShown, 25.0));
  ASSERT_EQ(ShownPage(), 4);

  InputManager::SetIsGameInputEnabled(true);
  Roll();
  ExpectFirstPageUnderFullBlack();
  EXPECT_FALSE(InputManager::IsGameInputEnabled());

  // Left while page 2 came out of the black: that fade must not go on over the next roll.
  RunSeconds(5.05);
  ASSERT_EQ(ShownPage(), 2);
  ASSERT_GT(Black(), 0.0f);
  TavrinSceneManager::OpenWindow(TavrinWindows::MainMenu);
  ASSERT_TRUE(RunUntil(MenuShown, 5.0));
  Roll();
  ExpectFirstPageUnderFullBlack();
  RunFrames(5);
  ExpectFirstPageUnderFullBlack();
}

TEST_F(CreditsControllerTest, TheMenuMusicStartsAgainOnLayerZeroAfterTheFade) {
  Roll();
  ASSERT_TRUE(RunUntil(MenuShown, 25.0));
  const double menu = Now();
  EXPECT_FALSE(Layer(1).IsPlaying()) << "the main menu stops the credits music";
  RunSeconds(0.75);
  EXPECT_LT(Layer(0).Volume(), Tavrin::GetMaximumSoundVolume()) << "fading out";
  const std::uint64_t beforeTheRestart = Layer(0).TimeSamples();
  RunSeconds(1.5 + 0.5 - (Now() - menu));
  EXPECT_EQ(Layer(0).ClipName(), "Music_MainMenu");
  EXPECT_LT(Layer(0).TimeSamples(), beforeTheRestart) << "started again";
  EXPECT_GT(Layer(0).Volume(), 0.0f);
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(Layer(0).Volume(), Tavrin::GetMaximumSoundVolume());
}

TEST_F(CreditsControllerTest, BeginSoonAfterTheMenuReturnsGetsNoMenuMusicOverTheStory) {
  // Frames after the main menu opened; the last ones begin just before the fade of the
  // tail ends, while the prologue's scene still loads (its own cross-fade stops the tail
  // once the act starts).
  for (const int frames : {30, 84, 87, 88, 89}) {
    SCOPED_TRACE(frames);
    StartAtTheMainMenu();
    Roll();
    ASSERT_TRUE(RunUntil(MenuShown, 25.0));
    RunFrames(frames);
    // What Begin does.
    TavrinSceneManager::OpenWindow(TavrinWindows::Game);

    std::string clip = Layer(0).ClipName();
    std::uint64_t position = Layer(0).TimeSamples();
    const double until = Now() + 4.0;
    while (Now() < until) {
      RunFrames(1);
      engine::AudioSource& music = Layer(0);
      if (music.ClipName() == "Music_MainMenu") {
        ASSERT_EQ(clip, "Music_MainMenu") << "the menu music came back after the story's";
        ASSERT_GE(music.TimeSamples(), position) << "the menu music started again over the story";
      }
      clip = music.ClipName();
      position = music.TimeSamples();
    }
    EXPECT_EQ(clip, "Music_Act_0_Prologue");
    EXPECT_FLOAT_EQ(Layer(0).Volume(), Tavrin::GetMaximumSoundVolume());
  }
}

}  // namespace

// The ending: the wife asleep and not yet held, a fade in on Jonas's lines, then black,
// the hug fading in, a hold, the long fade to black and the credits; left on the way,
// the ending opens no credits.
#include "game/story/Act_4_Ending.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/story/Constants.h"
#include "tests/game/story/ActScriptFixture.h"

namespace {

class Act_4_EndingTest : public ActScriptTest {
 protected:
  engine::Animator& Picture() { return *Act<Act_4_Ending>("Act_4_Ending").HusbandAndWifeAnimator; }
  void Enter() { ActManager::OpenAct(Acts::Act_4_Ending, SpawnPositions::None); }
  static bool CreditsOpen() { return TavrinSceneManager::ActiveWindow() == TavrinWindows::Credits; }
};

TEST_F(Act_4_EndingTest, JonasSpeaksInTheMorningLightThenTheyHoldEachOtherAndTheCreditsRoll) {
  // What the first play-through's ending left, before the game was left.
  Enter();
  Picture().SetBool("IsWifeSleeping", false);
  Picture().SetBool("IsHugging", true);
  ActManager::CloseAct();
  Speech().CancelAll();
  Game()->GameCamera->UpdateScreenSize(Constants::CAMERA_ZOOMED_OUT_SIZE);
  RunFrames(1);

  Enter();
  EXPECT_TRUE(Picture().GetBool("IsWifeSleeping"));
  EXPECT_FALSE(Picture().GetBool("IsHugging"));
  EXPECT_FLOAT_EQ(Darkness(), 1.0f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(CameraSize(), Constants::CAMERA_NORMAL_SIZE);
  EXPECT_NEAR(SecondsUntilDarkness(0.0f) + FRAME_SECONDS, SpeechController::DARKNESS_CHANGE_DURATION,
              TOLERANCE_SECONDS);
  EXPECT_LE(SecondsUntilTalking(), FRAME_SECONDS);
  const std::vector<Line> lines = Converse();
  EXPECT_EQ(TextsOf(lines), TextsOf(Act_4_Ending::JONAS_LINES));
  ASSERT_EQ(lines.size(), 7u);
  for (const Line& line : lines) {
    EXPECT_FALSE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::WHITE);
  }

  EXPECT_NEAR(SecondsUntil([this] { return Picture().GetBool("IsHugging"); }), Act_4_Ending::FADE_OUT_SECONDS,
              TOLERANCE_SECONDS);
  EXPECT_FLOAT_EQ(Darkness(), 1.0f) << "the hug begins in the dark";
  EXPECT_NEAR(SecondsUntilDarkness(0.0f), Act_4_Ending::HUG_FADE_IN_SECONDS, TOLERANCE_SECONDS);
  EXPECT_NEAR(SecondsUntil([] { return Darkness() > 0.0f; }), Act_4_Ending::HOLD_SECONDS, TOLERANCE_SECONDS);
  EXPECT_FALSE(CreditsOpen());
  EXPECT_NEAR(SecondsUntil([] { return CreditsOpen(); }), Act_4_Ending::FINAL_FADE_SECONDS, TOLERANCE_SECONDS);
  EXPECT_FLOAT_EQ(Darkness(), 1.0f);
}

TEST_F(Act_4_EndingTest, LeftOnTheWayTheEndingOpensNoCredits) {
  struct Case {
    const char* when;
    double secondsAfterTheLines;
  };
  for (const Case& c : {Case{"fading to black", 0.5}, Case{"fading in the hug", 1.8}, Case{"holding", 3.5},
                        Case{"fading to the credits", 6.0}}) {
    SCOPED_TRACE(c.when);
    TavrinSceneManager::Reset();
    Enter();
    SecondsUntilTalking();
    Converse();
    RunSeconds(c.secondsAfterTheLines);
    // As the pause screen leaves the game, without the speech screen's own cancel.
    ActManager::CloseAct();
    RunSeconds(10.0);
    EXPECT_FALSE(CreditsOpen());
  }
}

}  // namespace

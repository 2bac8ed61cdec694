// The prologue: the dark bedroom fades in on the wife's lines, fades to black for the
// night's lines on black, and hands over to the bedroom; no control all along.
#include "game/story/Act_0_Prologue.h"

#include <gtest/gtest.h>

#include "tests/game/story/ActScriptFixture.h"

namespace {

using Act_0_PrologueTest = ActScriptTest;

TEST_F(Act_0_PrologueTest, TheWifeSpeaksInTheFadedInRoomTheNightOnBlackThenTheBedroomOpens) {
  ActManager::OpenAct(Acts::Act_0_Prologue, SpawnPositions::None);
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  EXPECT_FLOAT_EQ(Darkness(), 1.0f) << "black at once";
  EXPECT_FALSE(Speech().IsTalking());
  // Each wait is timed from its own call, so this measures the fade from the opening and the later
  // one from the end of the wife's lines.
  EXPECT_NEAR(SecondsUntilDarkness(0.0f), SpeechController::DARKNESS_CHANGE_DURATION, TOLERANCE_SECONDS);
  EXPECT_LE(SecondsUntilTalking(), FRAME_SECONDS) << "the wife speaks as soon as the room is seen";

  const std::vector<Line> wife = Converse();
  EXPECT_EQ(TextsOf(wife), TextsOf(Act_0_Prologue::WIFE_LINES));
  // Two empty lists would also compare equal, so the count makes sure that lines were really
  // spoken.
  ASSERT_EQ(wife.size(), 15u);
  for (const Line& line : wife) {
    EXPECT_FALSE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::WHITE);
  }

  EXPECT_NEAR(SecondsUntilDarkness(1.0f), SpeechController::DARKNESS_CHANGE_DURATION, TOLERANCE_SECONDS);
  EXPECT_LE(SecondsUntilTalking(), FRAME_SECONDS);
  const std::vector<Line> night = Converse();
  EXPECT_EQ(TextsOf(night), TextsOf(Act_0_Prologue::NIGHT_LINES));
  ASSERT_EQ(night.size(), 6u);
  for (const Line& line : night) {
    EXPECT_TRUE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::WHITE);
  }

  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_1_Bedroom);
  EXPECT_EQ(ActManager::PreviousAct(), Acts::Act_0_Prologue);
  // The Talk press that ends the last line runs two frames, so the bedroom's fade may already have
  // begun and full black cannot be demanded.
  EXPECT_GT(Darkness(), 0.95f) << "the bedroom fades in from black";
  // Counts from the end of the fixture's setup, so it covers every frame this test has run.
  EXPECT_EQ(TakeFramesWithInput(), 0) << "no control in the prologue";
}

TEST_F(Act_0_PrologueTest, ThePrologueLooksAtTheMiddleOfTheRoom) {
  engine::FollowCamera& camera = *Game()->GameCamera;
  // Moves the camera away first; had it started at the middle, the check could pass without the
  // act aiming it.
  camera.MoveInstantlyTo({300, -120});
  ActManager::OpenAct(Acts::Act_0_Prologue, SpawnPositions::None);
  RunFrames(2);
  EXPECT_EQ(camera.GetTransform().Position().XY(), (engine::Vector2{0, 0}));
}

}  // namespace

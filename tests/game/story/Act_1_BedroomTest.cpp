// The bedroom: Jonas is brought in at its default spawn, the room fades in, the game
// starts, and he says his three lines before the player has him.
#include "game/story/Act_1_Bedroom.h"

#include <gtest/gtest.h>

#include "game/story/Husband.h"
#include "tests/game/story/ActScriptFixture.h"

namespace {

using Act_1_BedroomTest = ActScriptTest;

TEST_F(Act_1_BedroomTest, TheRoomFadesInThenTheGameStartsAndJonasSpeaksBeforeHeWalks) {
  Speech().ChangeDarkness(1.0f, 0.0f);
  ActManager::OpenAct(Acts::Act_1_Bedroom, SpawnPositions::Default);
  const Husband* husband = GameManager::GetHusband();
  ASSERT_NE(husband, nullptr);
  EXPECT_EQ(husband->GetGameObject().Parent(), &Act<Act_1_Bedroom>("Act_1_Bedroom").GetGameObject());
  EXPECT_EQ(husband->GetTransform().Position(), (engine::Vector3{-250, -40, 0}));

  EXPECT_NEAR(SecondsUntil([] { return GameManager::IsGameStarted(); }), SpeechController::DARKNESS_CHANGE_DURATION,
              TOLERANCE_SECONDS)
      << "the game starts once the room is seen";
  EXPECT_FLOAT_EQ(Darkness(), 0.0f);
  const std::vector<Line> lines = Converse();
  EXPECT_EQ(TextsOf(lines), TextsOf(Act_1_Bedroom::HUSBAND_LINES));
  ASSERT_EQ(lines.size(), 3u);
  for (const Line& line : lines) {
    EXPECT_FALSE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::WHITE);
  }
  EXPECT_EQ(TakeFramesWithInput(), 1) << "control only in the frame the last line went, none before";

  RunSeconds(1.0);
  EXPECT_TRUE(InputManager::IsGameInputEnabled()) << "after the lines the player walks";
  EXPECT_FALSE(Speech().IsTalking());
}

}  // namespace

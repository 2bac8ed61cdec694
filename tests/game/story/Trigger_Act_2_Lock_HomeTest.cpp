// The house's front door: shut below sixteen beasts, saying so in white, the mirror
// room above, both when Jonas walks in and when he talks at it.
#include "game/story/Trigger_Act_2_Lock_Home.h"

#include <gtest/gtest.h>

#include "framework/ui/TLoc.h"
#include "tests/game/story/SpeechFixture.h"

namespace {

// The tests count this log line, written when the act starts to load, so they need not wait for
// the mirror room itself.
constexpr const char* OPENING_MIRROR = "ActManager: OpenAct: Starting to load act 'Act_3_Mirror'!";
constexpr engine::Vector2 AT_THE_DOOR{0, 0};
constexpr engine::Vector2 AWAY{300, 0};

class Trigger_Act_2_Lock_HomeTest : public SpeechTest {
 protected:
  // Counts the first `beasts` values of the enum, so 15 stands for values 0 to 14. Jonas starts
  // away from the door, which makes the later Teleport a real entry, and input is switched on so
  // that PressTalk reaches the zone.
  Husband& Start(int beasts) {
    for (int beast = 0; beast < beasts; ++beast) GameManager::TalkToBeast(static_cast<Beasts>(beast));
    LoadScene("StoryHouseDoor");
    Husband& husband = SpawnHusband(AWAY);
    InputManager::Initialize();
    InputManager::SetIsGameInputEnabled(true);
    return husband;
  }
};

TEST_F(Trigger_Act_2_Lock_HomeTest, WithFifteenBeastsTheDoorStaysShut) {
  Husband& husband = Start(15);
  Teleport(husband, AT_THE_DOOR);
  // Makes sure that Jonas stands in the zone; otherwise the talk below would prove nothing.
  ASSERT_NE(husband.ActiveTrigger(), nullptr);
  PressTalk();
  EXPECT_EQ(LogCount(OPENING_MIRROR), 0);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::None);
}

TEST_F(Trigger_Act_2_Lock_HomeTest, WithSixteenBeastsWalkingInOpensTheMirrorRoom) {
  Husband& husband = Start(16);
  EXPECT_EQ(LogCount(OPENING_MIRROR), 0);
  Teleport(husband, AT_THE_DOOR);
  EXPECT_EQ(LogCount(OPENING_MIRROR), 1);
}

TEST_F(Trigger_Act_2_Lock_HomeTest, TheSixteenthBeastCountedAtTheDoorOpensItOnTalk) {
  Husband& husband = Start(15);
  Teleport(husband, AT_THE_DOOR);
  // The sixteenth beast is counted while Jonas is already in the zone. No new entry happens, so
  // the door opens only at the next talk.
  GameManager::TalkToBeast(Beasts::Suppression);
  EXPECT_EQ(LogCount(OPENING_MIRROR), 0);
  PressTalk();
  EXPECT_EQ(LogCount(OPENING_MIRROR), 1);
}

TEST_F(Trigger_Act_2_Lock_HomeTest, BelowSixteenBeastsTheDoorSaysItIsLockedOnEntryAndOnEachTalk) {
  LoadSpeech();
  Husband& husband = Start(15);
  Teleport(husband, AT_THE_DOOR);
  ASSERT_TRUE(Speech().IsTalking());
  EXPECT_EQ(Label().GetColor(), SpeechController::WHITE);
  EXPECT_EQ(SayAll(), std::vector<std::string>{TLoc::Speech_Act_2_Locked()});
  // Control has to be back after the first line, or the talk that follows would not reach the
  // door.
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  PressTalk();
  EXPECT_EQ(SayAll(), std::vector<std::string>{TLoc::Speech_Act_2_Locked()});
  EXPECT_EQ(LogCount(OPENING_MIRROR), 0);
}

TEST_F(Trigger_Act_2_Lock_HomeTest, AtSixteenBeastsTheDoorOpensWithoutAWord) {
  LoadSpeech();
  Husband& husband = Start(16);
  Teleport(husband, AT_THE_DOOR);
  EXPECT_EQ(LogCount(OPENING_MIRROR), 1);
  // Entering either speaks or opens, not both: the locked line is skipped once the count is
  // reached.
  EXPECT_FALSE(Speech().IsTalking());
}

}  // namespace

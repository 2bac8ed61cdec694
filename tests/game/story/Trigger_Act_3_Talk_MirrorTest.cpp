// The mirror's zone: what talking does in each state, and the break: the man in the
// mirror's 34 red lines, black, the beasts gone, Jonas's 7 white lines, the crack and
// the shatter, the room fading in, and a moment without control.
#include "game/story/Trigger_Act_3_Talk_Mirror.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/MirrorFixture.h"

namespace {

class Trigger_Act_3_Talk_MirrorTest : public MirrorTest {
 protected:
  /// The room with every beast heard: the mirror can be talked to again.
  void HearEveryBeast() {
    // Goes through the real reveal and counts the beasts one by one, so the room itself moves the
    // mirror into its next state and no test has to force it.
    Reveal();
    HearUntil(Act_3_Mirror::REQUIRED_BEAST_COUNT);
    ASSERT_EQ(Mirror().MirrorState(), MirrorStates::AfterJonasTalkedToAllBeasts);
    RunSeconds(2.5);
  }
};

// The states are set by hand and the zone's handlers called directly, so Jonas need not walk.
// Leaving clears the flag in all four states, also where entering never set it.
TEST_F(Trigger_Act_3_Talk_MirrorTest, StandingAtTheMirrorLetsJonasTalkOnlyWhenTheMirrorListens) {
  struct Case {
    MirrorStates state;
    bool interactable;
  };
  Enter();
  for (const Case& c : {Case{MirrorStates::BeforeBeastsHighlighted, true}, Case{MirrorStates::AfterBeastsHighlighted, false},
                        Case{MirrorStates::AfterJonasTalkedToAllBeasts, true}, Case{MirrorStates::Cracked, false}}) {
    SCOPED_TRACE(NameOf(c.state));
    Mirror().SetMirrorState(c.state);
    Mirror().OnHusbandEnter(Directions::Down);
    EXPECT_EQ(BaseTrigger::InInteractable(), c.interactable);
    Mirror().OnHusbandExit(Directions::Down);
    EXPECT_FALSE(BaseTrigger::InInteractable());
  }
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, TheStateGoesToTheMirrorsAnimator) {
  Enter();
  // AfterBeastsHighlighted is not in this list because the animator does not follow it: the next
  // test finds the animator still at 0 in that state. The list ends with BeforeBeastsHighlighted
  // to show that the value also goes back.
  for (const MirrorStates state : {MirrorStates::AfterJonasTalkedToAllBeasts, MirrorStates::Cracked,
                                   MirrorStates::BeforeBeastsHighlighted}) {
    Mirror().SetMirrorState(state);
    EXPECT_EQ(AnimatorState(), static_cast<int>(state));
  }
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, TheFirstTalkRevealsTheBeastsAndLaterOnesDoNothingUntilAllAreHeard) {
  Enter();
  Mirror().OnHusbandEnter(Directions::Down);
  Mirror().OnHusbandInteract();
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::AfterBeastsHighlighted);
  // Jonas has not left the zone: the talk itself takes the flag away, so he cannot talk again from
  // where he stands.
  EXPECT_FALSE(BaseTrigger::InInteractable());
  EXPECT_EQ(AnimatorState(), 0) << "the mirror stays dim while the beasts are heard";
  // Waits for the zoom out and one interval per beast, with half a second to spare.
  RunSeconds(MirrorTest::REVEAL_SECONDS + 0.5);
  ASSERT_EQ(ShownBeasts(), 15);

  const std::vector<Heard> heard = Listen([this] {
    Mirror().OnHusbandInteract();
    RunSeconds(2.0);
  });
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(Speech().IsTalking());
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::AfterBeastsHighlighted);
  EXPECT_EQ(ShownBeasts(), 15) << "no second reveal";
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, TheManInTheMirrorSpeaksThenTheMirrorBreaksInTheDark) {
  HearEveryBeast();
  std::vector<Line> mirror;
  std::vector<Line> jonas;
  // Starts below zero so that a wait that never took place cannot pass for a measured time.
  double darkAfter = -1.0;
  double talked = 0.0;
  double cracked = 0.0;
  double fadedIn = -1.0;
  const std::vector<Heard> heard = Listen([&] {
    talked = Now();
    Mirror().OnHusbandInteract();
    // Fifteen beasts were heard before. The man in the mirror is counted when the talk begins, not
    // when his lines end.
    EXPECT_EQ(GameManager::GetTalkedBeastCount(), 16) << "the man in the mirror is the sixteenth";
    EXPECT_TRUE(GameManager::TalkedBeasts().contains(Beasts::Manipulative));
    mirror = Converse();
    EXPECT_EQ(ShownBeasts(), 15) << "the beasts stay until black";
    // The beasts are checked on both sides of this wait, still there before it and gone after it,
    // so they vanish under full black, out of the player's sight.
    darkAfter = SecondsUntilDarkness(1.0f);
    EXPECT_LE(SecondsUntilTalking(), FRAME_SECONDS);
    EXPECT_EQ(ShownBeasts(), 0) << "gone in the dark";
    EXPECT_TRUE(Room().MirrorNormal->IsActiveSelf());
    jonas = Converse();
    cracked = Now();
    EXPECT_TRUE(Room().MirrorCracked->IsActiveSelf());
    // The two mirrors change places after Jonas's last line, while the screen is still black.
    EXPECT_FALSE(Room().MirrorNormal->IsActiveSelf());
    for (std::size_t j = 0; j < Room().AudioLayers.size(); ++j) EXPECT_EQ(Layer(j).Volume(), 0.0f) << j;
    SecondsUntilDarkness(0.0f);
    fadedIn = Now() - cracked;
  });
  EXPECT_EQ(TextsOf(mirror), TextsOf(Trigger_Act_3_Talk_Mirror::MIRROR_LINES));
  ASSERT_EQ(mirror.size(), 34u);
  for (const Line& line : mirror) {
    EXPECT_FALSE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::RED);
  }
  EXPECT_NEAR(darkAfter, Trigger_Act_3_Talk_Mirror::FADE_OUT_SECONDS, TOLERANCE_SECONDS);
  EXPECT_EQ(TextsOf(jonas), TextsOf(Trigger_Act_3_Talk_Mirror::JONAS_LINES));
  ASSERT_EQ(jonas.size(), 7u);
  for (const Line& line : jonas) {
    EXPECT_TRUE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::WHITE);
  }
  ASSERT_EQ(ClipsOf(heard), (std::vector<std::string>{"ActScriptManInMirror", "ActScriptShatter"}));
  EXPECT_NEAR(heard[0].atSeconds, talked, TOLERANCE_SECONDS);
  // `cracked` is read only after Converse has returned, so one more frame is allowed than for the
  // first clip.
  EXPECT_NEAR(heard[1].atSeconds, cracked, TOLERANCE_SECONDS + FRAME_SECONDS);
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::Cracked);

  EXPECT_NEAR(fadedIn, Trigger_Act_3_Talk_Mirror::FADE_IN_SECONDS, TOLERANCE_SECONDS);
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, AfterTheMirrorBreaksJonasStandsStillForAMoment) {
  HearEveryBeast();
  Mirror().OnHusbandInteract();
  // The first Converse takes the mirror's lines, the wait covers the fade to black, and the second
  // takes Jonas's lines.
  Converse();
  SecondsUntilTalking();
  Converse();
  ASSERT_GE(SecondsUntilDarkness(0.0f), 0.0);
  // The result is dropped: the call starts a new count, so that the one below covers only the time
  // he stands still.
  TakeFramesWithInput();
  const double still = SecondsUntil([] { return InputManager::IsGameInputEnabled(); }, 5.0);
  EXPECT_NEAR(still, Trigger_Act_3_Talk_Mirror::STILL_SECONDS, TOLERANCE_SECONDS);
  // One frame is allowed, the one in which control comes back and the wait ends.
  EXPECT_LE(TakeFramesWithInput(), 1) << "no control while he stands still";
  RunSeconds(1.0);
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, TheBrokenMirrorSaysNothingMore) {
  HearEveryBeast();
  Mirror().SetMirrorState(MirrorStates::Cracked);
  const std::vector<Heard> heard = Listen([this] {
    Mirror().OnHusbandInteract();
    RunSeconds(1.0);
  });
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(Speech().IsTalking());
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, LeavingTheRoomWhileJonasStandsStillLeavesControlToTheNextStory) {
  HearEveryBeast();
  Mirror().OnHusbandInteract();
  Converse();
  SecondsUntilTalking();
  Converse();
  ASSERT_GE(SecondsUntilDarkness(0.0f), 0.0);
  // Must be shorter than STILL_SECONDS, or control would already be back and nothing would be left
  // pending when the act closes.
  RunSeconds(0.2);
  ActManager::CloseAct();
  Speech().CancelAll();
  // A new play-through: the prologue has no control.
  ActManager::OpenAct(Acts::Act_0_Prologue, SpawnPositions::None);
  // Drops the frames counted so far. The two seconds that follow must outlast the rest of
  // STILL_SECONDS, so that a return of control still pending from the closed room would show.
  TakeFramesWithInput();
  RunSeconds(2.0);
  EXPECT_EQ(TakeFramesWithInput(), 0);
}

TEST_F(Trigger_Act_3_Talk_MirrorTest, WithoutItsActTheMirrorStillSpeaksAndBreaks) {
  Enter();
  // The zone may have no act to tell about the break. Its state is set by hand, as no beasts are
  // revealed or heard here, and the lines, the crack and the fade in must still run to the end.
  Mirror().MirrorAct = nullptr;
  Mirror().SetMirrorState(MirrorStates::AfterJonasTalkedToAllBeasts);
  Mirror().OnHusbandInteract();
  Converse();
  SecondsUntilTalking();
  Converse();
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::Cracked);
  EXPECT_GE(SecondsUntilDarkness(0.0f), 0.0);
}

}  // namespace

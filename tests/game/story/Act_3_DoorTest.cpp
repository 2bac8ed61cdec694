// The door act: it begins in the dark without the score; Memory's first talk shows the
// door and lifts the darkness, and the door creaks when her conversation ends; hidden,
// the act listens to nothing.
#include "game/story/Act_3_Door.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/story/Constants.h"
#include "tests/game/story/ActScriptFixture.h"

namespace {

// Opens the door act through ActManager and follows what a talk sets off: the count change reveals
// the door, and the end of the conversation brings the creak. Talk reproduces both halves in that
// order, so a case can look at the door before the first line is spoken. Enter also runs past the
// fade, so cases that use it start with the darkness gone from the screen. Listen records the
// clips heard during each stretch.
class Act_3_DoorTest : public ActScriptTest {
 protected:
  Act_3_Door& Door() { return Act<Act_3_Door>("Act_3_Door"); }
  bool DoorShown() { return Door().Trigger_Door->IsActiveSelf(); }
  bool DarknessShown() { return Door().Object_Darkness->IsActiveSelf(); }
  void Enter() {
    ActManager::OpenAct(Acts::Act_3_Door, SpawnPositions::None);
    RunSeconds(Act_3_Door::FADE_IN_SECONDS + 0.5);
  }
  /// A beast's first talk as its zone does it: counted, then its conversation.
  void Talk(Beasts beast) {
    GameManager::TalkToBeast(beast);
    Speech().StartConversation(false, SpeechController::WHITE, SpeechController::GetConversationItems("Speech_Act_1_Husband_"));
  }
};

TEST_F(Act_3_DoorTest, TheActBeginsInTheDarkWithoutTheScore) {
  // The setup is the opposite of what the act should leave: score shown, camera zoomed out, music
  // at full volume and sixteen beasts counted. A check that passes therefore shows a change made
  // by the opening.
  Game()->ShowScore();
  Game()->GameCamera->UpdateScreenSize(Constants::CAMERA_ZOOMED_OUT_SIZE);
  const auto music = engine.GetAudio().ClipByName(engine.GetResources(), "ActScriptSilence");
  engine::AudioSource* layer = TavrinUISound::PlayBackgroundMusic(music, 1.0f, 1.0f, 0);
  ASSERT_NE(layer, nullptr);
  for (int beast = 0; beast < 16; ++beast) GameManager::TalkToBeast(static_cast<Beasts>(beast));
  RunFrames(1);

  ActManager::OpenAct(Acts::Act_3_Door, SpawnPositions::None);
  EXPECT_FALSE(DoorShown());
  EXPECT_TRUE(DarknessShown());
  EXPECT_FALSE(ScoreShown());
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 0);
  EXPECT_FLOAT_EQ(Darkness(), 1.0f);
  EXPECT_FLOAT_EQ(layer->Volume(), 0.0f) << "the music comes in from silence";
  RunFrames(1);
  EXPECT_FLOAT_EQ(CameraSize(), Constants::CAMERA_NORMAL_SIZE) << "at once";
  EXPECT_NEAR(SecondsUntilDarkness(0.0f), Act_3_Door::FADE_IN_SECONDS, TOLERANCE_SECONDS);
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  // Both fades start with the act, and the fade from black has already been waited out above, so
  // only the difference between the two durations is left to measure.
  EXPECT_NEAR(SecondsUntil([layer] { return layer->Volume() == Tavrin::GetMaximumSoundVolume(); }),
              Act_3_Door::MUSIC_FADE_IN_SECONDS - Act_3_Door::FADE_IN_SECONDS, TOLERANCE_SECONDS);
}

TEST_F(Act_3_DoorTest, MemorysFirstTalkShowsTheDoorWhichCreaksWhenHerConversationEnds) {
  Enter();
  Talk(Beasts::Memory);
  EXPECT_TRUE(DoorShown()) << "before her first line";
  EXPECT_FALSE(DarknessShown());
  double ended = 0.0;
  const std::vector<Heard> heard = Listen([&] {
    Converse();
    ended = Now();
    RunSeconds(0.5);
    // Memory is already counted here, so this talk raises no count change, and the end of the
    // repeated conversation must not creak again.
    Talk(Beasts::Memory);
    Converse();
  });
  ASSERT_EQ(ClipsOf(heard), (std::vector<std::string>{"ActScriptCreak"})) << "once";
  EXPECT_NEAR(heard[0].atSeconds, ended, TOLERANCE_SECONDS);
}

TEST_F(Act_3_DoorTest, AnotherBeastOpensNoDoor) {
  Enter();
  const std::vector<Heard> heard = Listen([&] {
    Talk(Beasts::Anxiety);
    Converse();
  });
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(DoorShown());
  Talk(Beasts::Memory);
  EXPECT_TRUE(DoorShown()) << "Memory still opens it";
}

TEST_F(Act_3_DoorTest, HiddenTheActNeitherOpensNorCreaksADoorForAnotherConversation) {
  struct Case {
    const char* when;
    bool memoryFirst;
  };
  for (const Case& c : {Case{"before Memory", false}, Case{"during her conversation", true}}) {
    SCOPED_TRACE(c.when);
    Enter();
    if (c.memoryFirst) Talk(Beasts::Memory);
    // The door is hidden in the first case and already shown in the second, so the later check is
    // for no change, not for a fixed value.
    const bool doorShown = DoorShown();
    ActManager::CloseAct();
    Speech().CancelAll();
    // The next play-through, in the house.
    ActManager::OpenAct(Acts::Act_2_Middle_Left, SpawnPositions::None);
    const std::vector<Heard> heard = Listen([&] {
      // Emptying the count lets Memory count as a first talk again; an act that still listened
      // would react to it.
      GameManager::ClearTalkedBeasts();
      Talk(Beasts::Anxiety);
      Converse();
      Talk(Beasts::Memory);
      Converse();
    });
    EXPECT_TRUE(heard.empty()) << ClipsOf(heard).size() << " sounds";
    EXPECT_EQ(DoorShown(), doorShown);
  }
}

}  // namespace

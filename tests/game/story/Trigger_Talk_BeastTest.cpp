// A beast's zone: standing in it makes talking possible, talking counts the beast once,
// says its conversation (all of it the first time, its last line later, and the knock
// after the stretch's last beast), sounds its voice and turns it to face Jonas; on phones
// the zone reaches further.
#include "game/story/Trigger_Talk_Beast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TLoc.h"
#include "game/story/Lumenhold.h"
#include "tests/game/story/SpeechFixture.h"

namespace {

using engine::Vector2;

// Anxiety stands at the origin; its zone is centred at (52, 0) with radius 40.
constexpr Vector2 BY_ANXIETY{40, 0};
constexpr Vector2 AWAY{300, 300};

class Trigger_Talk_BeastTest : public SpeechTest {
 protected:
  Trigger_Talk_BeastTest() {
    // The voice the scene names and the knock: 20 ms of a constant level each.
    const std::filesystem::path audio = data / "content" / "audio";
    std::filesystem::create_directories(audio);
    for (const char* clip : {"StoryVoice", "SpeechKnock"}) {
      engine::WavWriter writer;
      EXPECT_TRUE(writer.Open(audio / (std::string(clip) + ".wav"), 48000, 2, engine::WavSampleFormat::Float32));
      // Two interleaved channels of 960 frames, which at 48000 frames a second last 0.02 s.
      writer.Append(std::vector<float>(2 * 960, 0.5f));
      EXPECT_TRUE(writer.Close());
    }
    auto roots = engine.GetResources().Roots();
    // The test's own folder goes ahead of the existing roots, which stay in place so that the
    // other content is still found.
    roots.insert(roots.begin(), data / "content");
    engine.GetResources().SetRoots(roots);
  }

  Trigger_Talk_Beast& Anxiety() { return Find<Trigger_Talk_Beast>("Anxiety/Zone"); }
  Trigger_Talk_Beast& Guilt() { return Find<Trigger_Talk_Beast>("Guilt/Zone"); }
  float Yaw(const char* beast) { return Find(beast).GetTransform().LocalEulerAngles().y; }

  /// The loudest sample the mixer plays while `play` runs and for a tenth of a second
  /// after.
  template <typename Play>
  float LoudestWhile(Play play) {
    // Records the mixer's output to a file while the action runs, then reads the file back and
    // takes the largest absolute sample. The extra frames let a sound that the action starts last
    // get into the recording.
    const std::filesystem::path file = data / "recording.wav";
    EXPECT_TRUE(engine.GetAudio().StartRecording(file));
    play();
    RunFrames(5);
    EXPECT_TRUE(engine.GetAudio().StopRecording());
    const auto recorded = engine::LoadAudioClip(file, "recording", engine.GetAudio().SampleRate());
    // A recording that can't be read gives -1, which fails both kinds of check made on the result:
    // louder than 0.1 and exactly 0. An unreadable file therefore can't pass as silence.
    if (!recorded) return -1.0f;
    float loudest = 0.0f;
    // The samples of both channels lie in one array, so there are twice as many of them as frames.
    for (std::size_t i = 0; i < 2 * recorded->Frames(); ++i) loudest = std::max(loudest, std::abs(recorded->Data()[i]));
    return loudest;
  }
};

TEST_F(Trigger_Talk_BeastTest, StandingInTheZoneMakesTalkingPossibleAndLeavingEndsIt) {
  LoadScene("StoryBeasts");
  Husband& husband = SpawnHusband(AWAY);
  EXPECT_FALSE(BaseTrigger::InInteractable());
  Teleport(husband, BY_ANXIETY);
  // Both signs of being in the zone are checked: the husband's own active trigger and the flag
  // shared through BaseTrigger. Leaving has to clear the two of them.
  EXPECT_EQ(husband.ActiveTrigger(), &Anxiety());
  EXPECT_TRUE(BaseTrigger::InInteractable());
  Teleport(husband, AWAY);
  EXPECT_EQ(husband.ActiveTrigger(), nullptr);
  EXPECT_FALSE(BaseTrigger::InInteractable());
}

TEST_F(Trigger_Talk_BeastTest, TalkingTwiceCountsTheBeastOnceWithOneEvent) {
  LoadScene("StoryBeasts");
  int events = 0;
  const engine::EventToken counting = GameManager::OnTalkedBeastCountChanged.Subscribe([&events] { ++events; });
  SpawnHusband(BY_ANXIETY);
  InputManager::Initialize();
  InputManager::SetIsGameInputEnabled(true);

  PressTalk();
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 1);
  EXPECT_TRUE(GameManager::TalkedBeasts().contains(Beasts::Anxiety));
  EXPECT_EQ(events, 1);
  // The beast is already in the talked-to set, so a second talk must change neither the count nor
  // the number of events.
  PressTalk();
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 1);
  EXPECT_EQ(events, 1);
  // The event is static and outlives the test, while its handler refers to the local counter, so
  // the handler has to be removed before the counter goes away.
  GameManager::OnTalkedBeastCountChanged.Unsubscribe(counting);
}

TEST_F(Trigger_Talk_BeastTest, FacingJonasTurnsTheBeastBySideOfItsOwnPositionNotTheZones) {
  struct Case {
    bool isLookingToRight;
    float husbandX;
    float yawDegrees;
  };
  // In order, from the beast unturned; x = 25 lies right of the beast but left of its
  // zone. Each row sets the turn, it never toggles it.
  const std::vector<Case> cases = {
      {true, 25, 0}, {true, -25, 180}, {false, 25, 180}, {false, -25, 0}, {false, -30, 0}, {true, 25, 0},
  };
  LoadScene("StoryBeasts");
  Husband& husband = SpawnHusband(AWAY);
  Trigger_Talk_Beast& zone = Anxiety();
  for (const Case& c : cases) {
    // The flag tells which way the beast looks at yaw 0. One looking right keeps yaw 0 for a
    // husband at 25 and needs 180 for one at -25; for one looking left it is the reverse.
    zone.IsLookingToRight = c.isLookingToRight;
    husband.GetTransform().SetPosition({c.husbandX, 0, 0});
    // Called directly, so the husband need not stand in the zone. The rows at -25 and -30 follow
    // each other with the same expected yaw of 0, which a toggle would turn into 180.
    zone.OnHusbandInteract();
    EXPECT_EQ(Find("Anxiety").GetTransform().LocalEulerAngles(), (engine::Vector3{0, c.yawDegrees, 0}))
        << "looking right " << c.isLookingToRight << ", husband at " << c.husbandX;
  }
}

TEST_F(Trigger_Talk_BeastTest, ABeastThatDoesNotFaceJonasStaysAsItIs) {
  LoadScene("StoryBeasts");
  SpawnHusband({-100, 0});
  Guilt().OnHusbandInteract();
  EXPECT_EQ(Yaw("Guilt"), 0.0f);
  // Talking went through although the beast did not turn, so the unchanged yaw is not just the
  // result of a talk that never happened.
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 1);
}

TEST_F(Trigger_Talk_BeastTest, TalkingSoundsTheBeastsVoiceAndABeastWithoutOneIsSilent) {
  Tavrin::SetSoundLevel(8);
  engine.CreateGameObject("Tavrin").AddComponent<Tavrin>();
  LoadScene("StoryBeasts");
  SpawnHusband(AWAY);
  // The clip is a constant 0.5, so a threshold of 0.1 leaves room for the volume settings to lower
  // it and still tells it from silence.
  EXPECT_GT(LoudestWhile([&] { Anxiety().OnHusbandInteract(); }), 0.1f);
  // Anxiety's voice lasts 20 ms and the first recording ran on for a tenth of a second, so nothing
  // of it is left to spoil the exact 0 expected here.
  EXPECT_EQ(LoudestWhile([&] { Guilt().OnHusbandInteract(); }), 0.0f);
}

TEST_F(Trigger_Talk_BeastTest, OnPhonesTheZoneIsHalfAsLargeAgain) {
  struct Case {
    Platform platform;
    float factor;
  };
  for (const Case& c : {Case{Platform::Linux, 1.0f}, Case{Platform::Android, 1.5f}, Case{Platform::iOS, 1.5f}}) {
    // The platform is set before the scene loads, because the zone takes its size from the
    // platform as it comes up.
    GamePlatform::OverrideCurrentPlatform(c.platform);
    LoadScene("StoryBeasts");
    const auto& circle = *Find("Anxiety/Zone").GetComponent<engine::CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle.Radius(), 40 * c.factor);
    // The offset grows together with the size: on phones the circle gets radius 60 and offset (3,
    // 0), the box size (120, 60) and offset (15, -6).
    EXPECT_EQ(circle.Offset(), (Vector2{2 * c.factor, 0}));
    const auto& box = *Find("Guilt/Zone").GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(box.Size(), (Vector2{80 * c.factor, 40 * c.factor}));
    EXPECT_EQ(box.Offset(), (Vector2{10 * c.factor, -4 * c.factor}));
    // Each platform needs freshly loaded zones, since the expected sizes are worked out from the
    // scene's own values and not from zones already enlarged.
    ASSERT_TRUE(engine.Scenes().UnloadScene("StoryBeasts"));
  }
}

TEST_F(Trigger_Talk_BeastTest, OnPhonesTheLargerZoneReachesHimInThePhysics) {
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  LoadScene("StoryBeasts");
  // 65 from the zone's centre (53, 0): beyond 40 + 14, within 60 + 14.
  Husband& husband = SpawnHusband({118, 0});
  // The zone object stands at x = 50: its offset of 2 puts the centre at 52, and the enlarged
  // offset of 3 puts it at 53. At 118 he is 65 away, within reach of the enlarged radius alone.
  EXPECT_EQ(husband.ActiveTrigger(), &Anxiety());
}

TEST_F(Trigger_Talk_BeastTest, TheConversationIsNamedByPrefixAndBeast) {
  struct Case {
    BeastSpeechPrefixes prefix;
    Beasts beast;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {BeastSpeechPrefixes::Act_2, Beasts::Anxiety, "Speech_Act_2_Beast_Anxiety_"},
      {BeastSpeechPrefixes::Act_3, Beasts::SelfLoathing, "Speech_Act_3_Beast_SelfLoathing_"},
      {BeastSpeechPrefixes::Special, Beasts::Memory, "Speech_Special_Beast_Memory_"},
  };
  LoadScene("StoryBeasts");
  Trigger_Talk_Beast& zone = Guilt();
  for (const Case& c : cases) {
    // One zone serves all rows, as the name is put together from the two fields at the time of the
    // call. It ends in an underscore, after which the line's number follows.
    zone.Prefix = c.prefix;
    zone.Beast = c.beast;
    EXPECT_EQ(zone.ConversationPrefix(), c.expected);
  }
}

TEST_F(Trigger_Talk_BeastTest, TheFirstTalkSaysEveryLineInRedAndALaterTalkOnlyTheLast) {
  LoadScene("StoryBeasts");
  LoadSpeech();
  SpawnHusband(BY_ANXIETY);
  InputManager::Initialize();
  InputManager::SetIsGameInputEnabled(true);

  PressTalk();
  EXPECT_EQ(Label().GetColor(), SpeechController::RED);
  EXPECT_EQ(SayAll(), (std::vector<std::string>{TLoc::Speech_Act_2_Beast_Anxiety_1(), TLoc::Speech_Act_2_Beast_Anxiety_2()}));
  // The conversation has to hand game input back when it ends, and the second press below depends
  // on that.
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  PressTalk();
  EXPECT_EQ(SayAll(), std::vector<std::string>{TLoc::Speech_Act_2_Beast_Anxiety_2()});
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 1);
}

TEST_F(Trigger_Talk_BeastTest, MemorySpeaksInWhite) {
  LoadScene("StoryBeasts");
  LoadSpeech();
  Trigger_Talk_Beast& zone = Guilt();
  // Only the beast is replaced; the prefix stays as the scene set it, which is why the line
  // expected below is one from Act_3.
  zone.Beast = Beasts::Memory;
  zone.OnHusbandInteract();
  ASSERT_TRUE(Speech().IsTalking());
  // The label fills up gradually, so the text is compared once the line has been typed out in
  // full.
  ASSERT_TRUE(TypeOut());
  EXPECT_EQ(Label().GetText(), TLoc::Speech_Act_3_Beast_Memory_1());
  EXPECT_EQ(Label().GetColor(), SpeechController::WHITE);
}

TEST_F(Trigger_Talk_BeastTest, TheDoorKnocksAfterTheFirstConversationWithTheSixteenthBeastOutsideTheMirrorRoom) {
  struct Case {
    const char* name;
    int othersTalkedTo;
    bool anxietyTalkedTo;
    Acts act;
    bool knocks;
  };
  const std::vector<Case> cases = {
      {"the sixteenth beast of the house", 15, false, Acts::Act_2_Bottom_Left, true},
      {"the fifteenth", 14, false, Acts::Act_2_Bottom_Left, false},
      {"the sixteenth in the mirror room", 15, false, Acts::Act_3_Mirror, false},
      {"the sixteenth talked to again", 15, true, Acts::Act_2_Bottom_Left, false},
  };
  Tavrin::SetSoundLevel(8);
  engine.CreateGameObject("Tavrin").AddComponent<Tavrin>();
  engine::GameObject& root = engine.CreateGameObject("Lumenhold");
  // The object is inactive while the component is added and its clip is named, so Lumenhold first
  // becomes active with the knock already set.
  root.SetActive(false);
  root.AddComponent<Lumenhold>().AudioClip_DoorKnock = "SpeechKnock";
  root.SetActive(true);
  LoadScene("StoryBeasts");
  LoadSpeech();
  for (const Case& c : cases) {
    // The talked-to beasts are static state and would carry over from the row before.
    GameManager::ClearTalkedBeasts();
    if (c.anxietyTalkedTo) GameManager::TalkToBeast(Beasts::Anxiety);
    // Walks the beasts from 0 and skips Anxiety until the count is reached. The first row stops at
    // 15, so talking to Anxiety makes 16. The last row stops at 15 + 1 = 16 with Anxiety among
    // them, so her talk adds nothing and no knock may follow.
    for (int beast = 0; GameManager::GetTalkedBeastCount() < c.othersTalkedTo + (c.anxietyTalkedTo ? 1 : 0); ++beast) {
      if (static_cast<Beasts>(beast) != Beasts::Anxiety) GameManager::TalkToBeast(static_cast<Beasts>(beast));
    }
    // Set before the talk, since the third row differs from the first in the act alone.
    ActManager::SetCurrentAct(c.act);
    Anxiety().OnHusbandInteract();
    // The beast's voice dies away before the conversation's end is listened to.
    RunFrames(5);
    // The knock belongs to the end of the conversation, so saying all its lines happens inside the
    // recording. The check that lines were said keeps a conversation that never started from
    // passing as a silent one.
    const float loudest = LoudestWhile([&] { EXPECT_FALSE(SayAll().empty()) << c.name; });
    if (c.knocks) {
      EXPECT_GT(loudest, 0.1f) << c.name;
    } else {
      EXPECT_EQ(loudest, 0.0f) << c.name;
    }
  }
}

}  // namespace

// The hall: coming down from the bedroom begins the house (count reset, score shown,
// the house's greeting, its music layer, the door closing and the whisper after it);
// coming from anywhere else does none of it; once every beast is heard the hall knocks
// and shows its special manipulative beast.
#include "game/story/Act_2_Middle_Center.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/story/Trigger_Talk_Beast.h"
#include "tests/game/story/ActScriptFixture.h"

namespace {

// Drives the real hall through ActManager: a case picks the act Jonas comes from and how many
// beasts are already counted, opens the hall, and compares the clips recorded by Listen and the
// state left behind with what that entry should cause. Enter must set the count and the current
// act before OpenAct, because the entry is judged by both. Hall and Shown then look inside the
// opened act for the zones it switches.
class Act_2_Middle_CenterTest : public ActScriptTest {
 protected:
  /// Enters the hall from `from` with that many beasts talked to.
  void Enter(Acts from, int beasts) {
    for (int beast = 0; beast < beasts; ++beast) GameManager::TalkToBeast(static_cast<Beasts>(beast));
    ActManager::SetCurrentAct(from);
    ActManager::OpenAct(Acts::Act_2_Middle_Center, SpawnPositions::None);
  }
  Act_2_Middle_Center& Hall() { return Act<Act_2_Middle_Center>("Act_2_Middle_Center"); }
  bool Shown(const engine::Ref<Trigger_Talk_Beast>& zone) { return zone->GetGameObject().IsActiveSelf(); }
};

TEST_F(Act_2_Middle_CenterTest, ComingDownFromTheBedroomBeginsTheHouse) {
  double entered = 0.0;
  const std::vector<Heard> heard = Listen([&] {
    // Taken on the same clock as the recorded clips and just before the opening, so the door's
    // time can be compared with the entry itself.
    entered = Now();
    Enter(Acts::Act_1_Bedroom, 3);
    RunSeconds(1.0);
  });
  // Three beasts were counted before the entry, so zero proves a reset and not merely a fresh
  // start.
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 0);
  EXPECT_TRUE(ScoreShown());

  const engine::AudioSource* layer = TavrinUISound::GetBackgroundMusic(Act_2_Middle_Center::HOUSE_LAYER);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->Clip(), nullptr);
  EXPECT_EQ(layer->Clip()->Name(), "ActScriptHouseLayer");
  EXPECT_TRUE(layer->IsPlaying());

  ASSERT_EQ(ClipsOf(heard), (std::vector<std::string>{"ActScriptDoorClose", "ActScriptWhisper"}));
  EXPECT_NEAR(heard[0].atSeconds, entered, TOLERANCE_SECONDS);
  // The whisper is timed from the door's clip, not from the entry; the full second run above
  // leaves room for it.
  EXPECT_NEAR(heard[1].atSeconds - heard[0].atSeconds, Act_2_Middle_Center::WHISPER_DELAY_SECONDS, TOLERANCE_SECONDS);

  const std::vector<Line> lines = Converse();
  EXPECT_EQ(TextsOf(lines), TextsOf(Act_2_Middle_Center::WELCOME_LINES));
  ASSERT_EQ(lines.size(), 4u);
  for (const Line& line : lines) {
    EXPECT_FALSE(line.isFullscreen);
    EXPECT_EQ(line.color, SpeechController::RED);
  }
}

TEST_F(Act_2_Middle_CenterTest, OnPhonesTheHouseLayerComesInQuietly) {
  // The music player sets a layer's volume on phones only (scaled by 0.6 there).
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  // The platform is overridden before entering because the layer's volume is set when the entry
  // starts it.
  Enter(Acts::Act_1_Bedroom, 0);
  const engine::AudioSource* layer = TavrinUISound::GetBackgroundMusic(Act_2_Middle_Center::HOUSE_LAYER);
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->Volume(), 0.6f * Act_2_Middle_Center::HOUSE_LAYER_VOLUME);
}

TEST_F(Act_2_Middle_CenterTest, ComingFromAnywhereElseSkipsTheWelcome) {
  for (const Acts from : {Acts::Act_2_Middle_Left, Acts::Act_2_Bottom_Center, Acts::Act_2_Middle_Center, Acts::None}) {
    SCOPED_TRACE(NameOf(from));
    // A beast counts once, so without this the second pass would start with the first pass's three
    // already counted.
    GameManager::ClearTalkedBeasts();
    const std::vector<Heard> heard = Listen([&] {
      Enter(from, 3);
      RunSeconds(1.0);
    });
    EXPECT_EQ(GameManager::GetTalkedBeastCount(), 3);
    EXPECT_FALSE(ScoreShown());
    EXPECT_FALSE(Speech().IsTalking());
    EXPECT_EQ(TavrinUISound::GetBackgroundMusic(Act_2_Middle_Center::HOUSE_LAYER), nullptr);
    EXPECT_TRUE(heard.empty()) << ClipsOf(heard).size() << " sounds";
  }
}

TEST_F(Act_2_Middle_CenterTest, WithEveryBeastHeardTheHallKnocksAndShowsTheSpecialManipulative) {
  struct Case {
    int beasts;
    std::vector<std::string> heard;
  };
  // The order matters: 16 twice shows that the knock comes again on a second entry, and the
  // closing 15 shows that the special beast gives way to the normal one again.
  for (const Case& c : {Case{15, {}}, Case{16, {"ActScriptKnock"}}, Case{16, {"ActScriptKnock"}}, Case{15, {}}}) {
    SCOPED_TRACE(c.beasts);
    GameManager::ClearTalkedBeasts();
    const std::vector<Heard> heard = Listen([&] { Enter(Acts::Act_2_Middle_Left, c.beasts); });
    EXPECT_EQ(ClipsOf(heard), c.heard);
    EXPECT_EQ(Shown(Hall().ManipulativeNormal), c.beasts != 16);
    EXPECT_EQ(Shown(Hall().ManipulativeSpecial), c.beasts == 16);
  }
}

TEST_F(Act_2_Middle_CenterTest, LeavingTheHallBeforeTheWhisperSilencesIt) {
  const std::vector<Heard> heard = Listen([&] {
    Enter(Acts::Act_1_Bedroom, 0);
    // Stops between the two sounds, after the door has closed but before the whisper's delay is
    // over; the second run after closing would let a whisper still pending be heard.
    RunSeconds(0.25);
    ActManager::CloseAct();
    RunSeconds(1.0);
  });
  EXPECT_EQ(ClipsOf(heard), (std::vector<std::string>{"ActScriptDoorClose"}));
}

}  // namespace

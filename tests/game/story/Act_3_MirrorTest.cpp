// The mirror room: every entry starts it afresh; the mirror's first talk reveals the
// beasts one drum beat apart; hearing them brings the camera back, raises the music's
// layers and wakes the mirror; hidden, the room follows nothing.
#include "game/story/Act_3_Mirror.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/story/Constants.h"
#include "tests/game/story/MirrorFixture.h"

namespace {

using Act_3_MirrorTest = MirrorTest;

// The first visit leaves as much behind as it can: beasts shown and counted, the window cracked
// and the mirror in its last state. The second entry must undo all of that and also stop the music
// the other acts were playing.
TEST_F(Act_3_MirrorTest, EveryEntryStartsTheRoomAfresh) {
  Reveal();
  HearUntil(15);
  Room().ToggleCrackedWindow(true);
  Mirror().SetMirrorState(MirrorStates::Cracked);
  ActManager::OpenAct(Acts::Act_2_Middle_Left, SpawnPositions::None);
  // The acts before play on the background layers (two clips: the same one twice in a
  // row would be taken for a repeat).
  for (const auto& [layer, clip] : {std::pair{0, "ActScriptSilence"}, std::pair{1, "ActScriptHouseLayer"}}) {
    const auto music = engine.GetAudio().ClipByName(engine.GetResources(), clip);
    ASSERT_NE(TavrinUISound::PlayBackgroundMusic(music, 1.0f, 1.0f, layer), nullptr);
  }

  Enter();
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 0);
  EXPECT_EQ(ShownBeasts(), 0);
  EXPECT_TRUE(Room().MirrorNormal->IsActiveSelf());
  EXPECT_FALSE(Room().MirrorCracked->IsActiveSelf());
  EXPECT_TRUE(Room().CollidersToDisable->IsActiveSelf());
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::BeforeBeastsHighlighted);
  // The animator is read after a frame, while the mirror's own state is already checked right
  // after the entry.
  RunFrames(1);
  EXPECT_EQ(AnimatorState(), 0);
  for (int layer : {0, 1}) EXPECT_FALSE(TavrinUISound::GetBackgroundMusic(layer)->IsPlaying()) << "layer " << layer;
  // The three quiet layers play from the start at a very low volume instead of waiting stopped, so
  // bringing one in later is a change of volume and not a new start out of step with the others.
  const std::vector<float> volumes = {1.0f, 1.0f, 0.01f, 0.01f, 0.01f};
  for (std::size_t j = 0; j < volumes.size(); ++j) {
    EXPECT_TRUE(Layer(j).IsPlaying()) << j;
    EXPECT_FALSE(Layer(j).IsMuted()) << j;
    EXPECT_FLOAT_EQ(Layer(j).Volume(), volumes[j]) << j;
  }
}

TEST_F(Act_3_MirrorTest, WithTheSoundOffTheLayersStartMuted) {
  // Set before entering, since the case is about the state the layers start in.
  Tavrin::SetSoundLevel(0);
  Enter();
  for (std::size_t j = 0; j < Room().AudioLayers.size(); ++j) EXPECT_TRUE(Layer(j).IsMuted()) << j;
}

TEST_F(Act_3_MirrorTest, TheLayersKeepToTheFirstOnesPlaybackPosition) {
  Enter();
  RunFrames(10);
  // Moves one follower back and the leader ahead, so a single frame has to close both gaps.
  Layer(3).SetTimeSamples(0);
  Layer(0).SetTimeSamples(48000);
  RunFrames(1);
  for (std::size_t j = 1; j < Room().AudioLayers.size(); ++j) {
    EXPECT_EQ(Layer(j).TimeSamples(), Layer(0).TimeSamples()) << j;
  }
  // Equal positions alone would also hold if the leader had been pulled back to a follower; this
  // shows that the followers moved to it.
  EXPECT_GE(Layer(0).TimeSamples(), 48000u);
}

TEST_F(Act_3_MirrorTest, TalkingToTheMirrorZoomsOutAndShowsTheBeastsOneDrumBeatApart) {
  Enter();
  RunFrames(2);
  // Empties the tally of frames with input, so the one taken after the reveal covers the reveal
  // alone. One frame is allowed there, the one in which control returns.
  TakeFramesWithInput();
  double talked = 0.0;
  double revealed = 0.0;
  // Negative means not zoomed yet, so only the first frame at the full size is recorded.
  double zoomed = -1.0;
  std::vector<double> appeared;
  const std::vector<Heard> heard = Listen([&] {
    talked = Now();
    Mirror().OnHusbandInteract();
    EXPECT_FALSE(InputManager::IsGameInputEnabled());
    // The ten-second limit ends the loop if control never comes back; the checks after it then
    // fail instead of the test hanging.
    while (!InputManager::IsGameInputEnabled() && Now() - talked < 10.0) {
      engine.RunFrame();
      while (static_cast<int>(appeared.size()) < ShownBeasts()) appeared.push_back(Now() - talked);
      if (zoomed < 0.0 && CameraSize() == Constants::CAMERA_ZOOMED_OUT_SIZE) zoomed = Now() - talked;
      // Checked after each frame: the colliders go in the same frame that gives control back,
      // neither earlier nor later.
      EXPECT_EQ(Room().CollidersToDisable->IsActiveSelf(), !InputManager::IsGameInputEnabled());
    }
    revealed = Now() - talked;
    EXPECT_LE(TakeFramesWithInput(), 1);
  });
  EXPECT_NEAR(revealed, REVEAL_SECONDS, TOLERANCE_SECONDS) << "control comes back";
  EXPECT_NEAR(zoomed, Act_3_Mirror::ZOOM_OUT_SECONDS, TOLERANCE_SECONDS);
  EXPECT_FALSE(Room().CollidersToDisable->IsActiveSelf());
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::AfterBeastsHighlighted);

  ASSERT_EQ(appeared.size(), 15u);
  ASSERT_EQ(ClipsOf(heard), std::vector<std::string>(15, "ActScriptDrum"));
  for (std::size_t i = 0; i < 15; ++i) {
    // The first beast appears as the zoom ends, with no interval before it, so the fifteenth comes
    // fourteen intervals after the zoom. Each drum is held to the same time as its beast.
    const double expected = Act_3_Mirror::ZOOM_OUT_SECONDS + static_cast<double>(i) * Act_3_Mirror::BEAST_INTERVAL_SECONDS;
    EXPECT_NEAR(appeared[i], expected, TOLERANCE_SECONDS) << "beast " << i;
    EXPECT_NEAR(heard[i].atSeconds - talked, expected, TOLERANCE_SECONDS) << "drum " << i;
  }
}

TEST_F(Act_3_MirrorTest, HearingTheBeastsBringsTheCameraBackRaisesTheLayersAndWakesTheMirror) {
  struct Case {
    int count;
    std::vector<float> volumes;  // of the five layers, 2 s after the count
    float cameraSize;
    MirrorStates state;
  };
  const float q = Act_3_Mirror::QUIET_LAYER_VOLUME;
  // The counts sit on both sides of the steps: layer 2 is quiet at 3 and full at 4, layer 3
  // changes between 7 and 8, layer 4 is full by 12, and the mirror changes between 14 and 15. They
  // must stay in rising order, because all cases share one room and its count is not cleared
  // between them.
  const std::vector<Case> cases = {
      {1, {1, 1, q, q, q}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {3, {1, 1, q, q, q}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {4, {1, 1, 1, q, q}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {7, {1, 1, 1, q, q}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {8, {1, 1, 1, 1, q}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {12, {1, 1, 1, 1, 1}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {14, {1, 1, 1, 1, 1}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterBeastsHighlighted},
      {15, {1, 1, 1, 1, 1}, Constants::CAMERA_NORMAL_SIZE, MirrorStates::AfterJonasTalkedToAllBeasts},
  };
  Reveal();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    HearUntil(c.count);
    // The mirror's state is checked before any more time runs, whereas camera and volumes get the
    // length of a raise to arrive.
    EXPECT_EQ(Mirror().MirrorState(), c.state);
    RunSeconds(Act_3_Mirror::LAYER_RAISE_SECONDS + TOLERANCE_SECONDS);
    EXPECT_FLOAT_EQ(CameraSize(), c.cameraSize);
    for (std::size_t j = 0; j < c.volumes.size(); ++j) EXPECT_FLOAT_EQ(Layer(j).Volume(), c.volumes[j]) << "layer " << j;
  }
  EXPECT_EQ(AnimatorState(), static_cast<int>(MirrorStates::AfterJonasTalkedToAllBeasts)) << "the mirror glows";
}

TEST_F(Act_3_MirrorTest, TheCameraTakesTwoSecondsToComeBackAndALayerTwoToRise) {
  Reveal();
  HearUntil(1);
  EXPECT_NEAR(SecondsUntil([this] { return CameraSize() == Constants::CAMERA_NORMAL_SIZE; }),
              Act_3_Mirror::ZOOM_IN_SECONDS, TOLERANCE_SECONDS);
  // The fourth beast is heard only after the camera is back, so the wait that follows measures the
  // raise of layer 2 from its own start.
  HearUntil(4);
  EXPECT_NEAR(SecondsUntil([this] { return Layer(2).Volume() == 1.0f; }), Act_3_Mirror::LAYER_RAISE_SECONDS,
              TOLERANCE_SECONDS);
}

TEST_F(Act_3_MirrorTest, HiddenAfterTheRevealTheRoomFollowsNoCountElsewhere) {
  Reveal();
  ActManager::CloseAct();
  ActManager::OpenAct(Acts::Act_2_Middle_Left, SpawnPositions::None);
  for (int beast = 0; beast < Constants::MAXIMUM_BEAST_COUNT; ++beast) {
    GameManager::TalkToBeast(static_cast<Beasts>(beast));
    engine.RunFrame();
  }
  // Longer than the camera's return or a layer's raise, so either one, if started by the counts
  // above, would have finished and would show.
  RunSeconds(2.5);
  EXPECT_EQ(Mirror().MirrorState(), MirrorStates::AfterBeastsHighlighted);
  EXPECT_FLOAT_EQ(CameraSize(), Constants::CAMERA_ZOOMED_OUT_SIZE);
  EXPECT_FLOAT_EQ(Layer(2).Volume(), Act_3_Mirror::QUIET_LAYER_VOLUME);
}

TEST_F(Act_3_MirrorTest, HiddenDuringTheRevealNoMoreBeastsAppear) {
  Enter();
  Mirror().OnHusbandInteract();
  // Long enough for the first beasts and too short for the last; the wait after closing would
  // cover a whole reveal, so any beast still due would appear in it.
  RunSeconds(3.0);
  const int shown = ShownBeasts();
  EXPECT_GT(shown, 0);
  ActManager::CloseAct();
  const std::vector<Heard> heard = Listen([this] { RunSeconds(REVEAL_SECONDS); });
  EXPECT_EQ(ShownBeasts(), shown);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(InputManager::IsGameInputEnabled()) << "the act hidden, nothing gives control back";
}

TEST_F(Act_3_MirrorTest, CrackingSilencesTheLayersAtOnceWithTheShatter) {
  Reveal();
  HearUntil(4);
  RunSeconds(0.5);  // layer 2 half raised
  const std::vector<Heard> heard = Listen([this] {
    Room().ToggleCrackedWindow(true);
    // Read before any frame runs, so a fade to silence would fail here.
    for (std::size_t j = 0; j < Room().AudioLayers.size(); ++j) EXPECT_EQ(Layer(j).Volume(), 0.0f) << j;
    // Layer 2 was still rising when the mirror cracked. These two seconds would let that raise go
    // on, so silence at the end shows that it was dropped too.
    RunSeconds(2.0);
  });
  for (std::size_t j = 0; j < Room().AudioLayers.size(); ++j) EXPECT_EQ(Layer(j).Volume(), 0.0f) << "still " << j;
  EXPECT_EQ(ClipsOf(heard), (std::vector<std::string>{"ActScriptShatter"}));
  EXPECT_FALSE(Room().MirrorNormal->IsActiveSelf());
  EXPECT_TRUE(Room().MirrorCracked->IsActiveSelf());
}

}  // namespace

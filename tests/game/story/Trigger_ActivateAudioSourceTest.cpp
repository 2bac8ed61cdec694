// An ambient source that comes closer in its zone: out-voice from the start, faded to
// the in-voice over a second on entry and back on exit, both times the maximum volume.
#include "game/story/Trigger_ActivateAudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "tests/game/story/JonasFixture.h"

namespace {

constexpr engine::Vector2 NEAR_THE_CLOCK{0, 0};
constexpr engine::Vector2 AWAY{0, 300};
// The fade takes one second, so running this many frames carries it from one voice to the other.
constexpr int FRAMES_PER_SECOND = 50;

class Trigger_ActivateAudioSourceTest : public JonasTest {
 protected:
  float Volume() { return Find<engine::AudioSource>("Clock").Volume(); }
};

TEST_F(Trigger_ActivateAudioSourceTest, TheVolumeFollowsHimInAndOutAtTheMaximumOfThePlatform) {
  struct Case {
    Platform platform;
    float maximum;
  };
  for (const Case& c : std::vector<Case>{{Platform::Linux, 1.0f}, {Platform::Android, 0.6f}}) {
    GamePlatform::OverrideCurrentPlatform(c.platform);
    LoadScene("StoryAmbience");
    EXPECT_FLOAT_EQ(Volume(), 0.1f * c.maximum) << "from the start";
    Husband& husband = SpawnHusband(NEAR_THE_CLOCK);
    // Read straight after the spawn, when the fade has begun but not ended: on Android it must lie
    // between 0.06 (0.1 * 0.6) and 0.3 (0.5 * 0.6).
    const float entering = Volume();
    EXPECT_GT(entering, 0.1f * c.maximum);
    EXPECT_LT(entering, 0.5f * c.maximum) << "a fade, not a jump";
    RunFrames(FRAMES_PER_SECOND);
    EXPECT_FLOAT_EQ(Volume(), 0.5f * c.maximum) << "a second in";

    Teleport(husband, AWAY);
    EXPECT_LT(Volume(), 0.5f * c.maximum);
    RunFrames(FRAMES_PER_SECOND);
    EXPECT_FLOAT_EQ(Volume(), 0.1f * c.maximum) << "a second out";

    // The next platform loads the same scene again, so husband and scene go first; a leftover
    // "Clock" could otherwise be the one Volume() finds.
    engine.DestroyImmediate(husband.GetGameObject());
    ASSERT_TRUE(engine.Scenes().UnloadScene("StoryAmbience"));
  }
}

TEST_F(Trigger_ActivateAudioSourceTest, TheFadeStandsStillWhileTimeDoes) {
  LoadScene("StoryAmbience");
  SpawnHusband(NEAR_THE_CLOCK);
  const float entering = Volume();
  // Frames keep running at time scale 0, so a fade that counted frames instead of scaled time
  // would reach 0.5 here and fail.
  engine.GetTime().SetTimeScale(0.0);
  RunFrames(FRAMES_PER_SECOND);
  EXPECT_FLOAT_EQ(Volume(), entering);
}

TEST_F(Trigger_ActivateAudioSourceTest, AZoneWithoutItsSourceIsNamedAndDoesNothing) {
  LoadScene("StoryAmbience");
  // The message is expected from loading alone, before there is a husband to enter the zone, and
  // exactly once.
  EXPECT_EQ(LogCount("Trigger_ActivateAudioSource: Silent Corner has no audio source to fade!"), 1);
  Husband& husband = SpawnHusband({400, 0});
  Teleport(husband, AWAY);
  EXPECT_FLOAT_EQ(Volume(), 0.1f);
}

}  // namespace

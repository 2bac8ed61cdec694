/*
 * Tests the audio source and listener components on game objects in a running engine. The clips
 * are built in memory, and the engine's frames of 10 ms drive the mixer, so each frame moves a
 * playing source by exactly 480 samples. The tests compare positions, playing state and log lines;
 * none of them looks at the sound itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

using AudioSourceTest = testing::EngineTest;

// Two floats a frame for stereo; the length is what matters to the tests, not the value.
std::shared_ptr<const AudioClip> Constant(uint64_t frames) {
  return std::make_shared<const AudioClip>("constant", std::vector<float>(frames * 2, 0.1f), 48000);
}

TEST_F(AudioSourceTest, PlaysAndAdvancesWithTheFrameClock) {
  AudioSource& source = engine.CreateGameObject("music").AddComponent<AudioSource>();
  source.SetClip(Constant(48000));
  source.SetLoop(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  RunFrames(50);  // 10 ms each
  EXPECT_EQ(source.TimeSamples(), 24000u);
  EXPECT_DOUBLE_EQ(source.TimeSeconds(), 0.5);
  // A new position reads back at once, before any frame runs. The next frame then adds 480 to it:
  // 100 + 480 = 580.
  source.SetTimeSamples(100);
  EXPECT_EQ(source.TimeSamples(), 100u);
  RunFrames(1);
  EXPECT_EQ(source.TimeSamples(), 580u);
}

// The object is switched off before the component is added, so that the clip is already set when
// activation triggers playOnAwake. Play on an inactive object does nothing but log.
TEST_F(AudioSourceTest, BecomingInactiveStopsAndPlayOnAwakeStartsAgain) {
  GameObject& object = engine.CreateGameObject("ambient");
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(Constant(48000));
  source.SetLoop(true);
  object.SetActive(true);
  EXPECT_TRUE(source.IsPlaying()) << "playOnAwake is on by default";
  RunFrames(5);
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(logCapture.CountContaining("not active and enabled"), 1u);
}

// Values out of range are clamped, not refused: volume tops out at 1, and priority runs from 0 to
// 256 with both ends allowed.
TEST_F(AudioSourceTest, SettingsAreHeldToTheirRanges) {
  AudioSource& source = engine.CreateGameObject("s").AddComponent<AudioSource>();
  source.SetVolume(1.7f);
  source.SetPriority(-3);
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  EXPECT_EQ(source.Priority(), 0);
  source.SetPriority(900);
  EXPECT_EQ(source.Priority(), 256);
}

// The one log line covers both calls, so Play on a source without a clip must not report the name
// again.
TEST_F(AudioSourceTest, MissingClipIsLoggedAndPlaysNothing) {
  AudioSource& source = engine.CreateGameObject("s").AddComponent<AudioSource>();
  source.SetClip(std::string("No_Such_Clip"));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(logCapture.CountContaining("No_Such_Clip"), 1u);
}

// Fields are looked up by these strings, so renaming one breaks the data that uses it.
TEST_F(AudioSourceTest, ScenesNameTheComponentsAndTheirFields) {
  const ComponentType* source = ComponentRegistry::Instance().Find("AudioSource");
  ASSERT_NE(source, nullptr);
  for (const char* field : {"clip", "volume", "pitch", "mute", "loop", "priority", "playOnAwake", "music"}) {
    EXPECT_NE(source->FindField(field), nullptr) << field;
  }
  EXPECT_EQ(source->FindField("clip")->assetKind, "clip");
  EXPECT_NE(ComponentRegistry::Instance().Find("AudioListener"), nullptr);
}

// Ten frames give 4800 samples, the paused ten add nothing, and the last ten reach 9600: the
// source resumes where it stopped. Changing the volume leaves the position alone.
TEST_F(AudioSourceTest, ListenerPausesEverySource) {
  AudioSource& source = engine.CreateGameObject("s").AddComponent<AudioSource>();
  AudioListener& listener = engine.CreateGameObject("ears").AddComponent<AudioListener>();
  source.SetClip(Constant(48000));
  source.SetLoop(true);
  source.Play();
  RunFrames(10);
  listener.SetPaused(true);
  RunFrames(10);
  EXPECT_EQ(source.TimeSamples(), 4800u);
  listener.SetPaused(false);
  listener.SetVolume(0.5f);
  RunFrames(10);
  EXPECT_EQ(source.TimeSamples(), 9600u);
  EXPECT_FLOAT_EQ(listener.Volume(), 0.5f);
}

}  // namespace
}  // namespace engine

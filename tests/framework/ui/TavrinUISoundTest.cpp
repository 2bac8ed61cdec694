/*
 * Checks how TavrinUISound plays short interface sounds and background music. Short sounds share
 * one source on the Tavrin root object, while music uses numbered layers on objects of their own.
 * A guard refuses a clip that repeats the last one too soon, so tests either switch clips or run
 * frames between two requests. A null result means that nothing was started; a muted source is
 * still returned.
 */
#include "framework/ui/TavrinUISound.h"

#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "framework/core/GamePlatform.h"

namespace {

using TavrinUISoundTest = SoundTest;

TEST_F(TavrinUISoundTest, TheGuardComparesWithTheLastClipOnly) {
  const auto tick = Clip("Tick");
  const auto tock = Clip("Tock");
  EXPECT_NE(TavrinUISound::PlaySound(tick, 1.0f, 1.0f), nullptr);
  EXPECT_NE(TavrinUISound::PlaySound(tock, 1.0f, 1.0f), nullptr);
  // No time has passed since the first Tick, but Tock came in between and replaced it as the last
  // clip. The fourth request then repeats Tick directly and is refused.
  EXPECT_NE(TavrinUISound::PlaySound(tick, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(TavrinUISound::PlaySound(tick, 1.0f, 1.0f), nullptr);
}

TEST_F(TavrinUISoundTest, ASilentRequestPlaysNothingButStillCountsAsTheLastOne) {
  const auto tick = Clip("Tick");
  // A volume of 0.01 already counts as silent. The clip is remembered all the same, so the audible
  // request right after it is refused until the frames below have passed.
  EXPECT_EQ(TavrinUISound::PlaySound(tick, 0.01f, 1.0f), nullptr);
  EXPECT_EQ(TavrinUISound::PlaySound(tick, 1.0f, 1.0f), nullptr);
  RunFrames(11);
  EXPECT_NE(TavrinUISound::PlaySound(tick, 1.0f, 1.0f), nullptr);
  EXPECT_EQ(TavrinUISound::PlaySound(nullptr, 1.0f, 1.0f), nullptr);
}

TEST_F(TavrinUISoundTest, TheSharedSourceAndListenerComeOnTheFirstAudibleRequest) {
  Tavrin& root = *Tavrin::Instance();
  // A silent request returns before the source is made, so the root has none yet. The next request
  // uses another clip to get past the guard.
  TavrinUISound::PlaySound(Clip("Tick"), 0.0f, 1.0f);
  EXPECT_EQ(root.GetComponent<engine::AudioSource>(), nullptr);
  engine::AudioSource* source = TavrinUISound::PlaySound(Clip("Tock"), 0.8f, 1.25f);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source, root.GetComponent<engine::AudioSource>());
  EXPECT_NE(root.GetComponent<engine::AudioListener>(), nullptr);
  EXPECT_EQ(source->Priority(), 50);
  EXPECT_FLOAT_EQ(source->Pitch(), 1.25f);
  // The requested 0.8 is not stored in the source, which stays at full volume; it belongs to the
  // single sound only.
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
  EXPECT_FALSE(source->IsMuted());
  EXPECT_EQ(TavrinUISound::PlaySound(Clip("Tick"), 1.0f, 1.0f), source);
}

TEST_F(TavrinUISoundTest, OneClipIsHeardOnceWithinATenthOfASecond) {
  const auto tick = Clip("Tick");
  const auto twice = [&](int framesApart) {
    return Onsets(Record([&] {
      TavrinUISound::PlaySound(tick, 1.0f, 1.0f);
      RunFrames(framesApart);
      TavrinUISound::PlaySound(tick, 1.0f, 1.0f);
    }));
  };
  EXPECT_EQ(twice(5), 1);
  // Lets the guard run out, or the first request of the next recording would be refused and only
  // one onset heard.
  RunFrames(20);
  EXPECT_EQ(twice(15), 2);
}

TEST_F(TavrinUISoundTest, OnAPhoneASoundPlaysAtSixTenthsAndLeavesTheSourceAtPointFourFive) {
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  engine::AudioSource* source = nullptr;
  const auto samples = Record([&] { source = TavrinUISound::PlaySound(Clip("Tick"), 1.0f, 1.0f); });
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->Volume(), 0.45f);
  // The one-shot's scale and the source's volume both apply to what is heard.
  EXPECT_NEAR(SettledLevel(samples), CLIP_LEVEL * 0.6f * 0.45f, 0.005f);
}

TEST_F(TavrinUISoundTest, ASourceMadeWhileTheSoundIsOffStaysSilent) {
  Tavrin::SetSoundLevel(0);
  // Turning the sound off differs from a silent request: the source is made and returned, but
  // muted.
  engine::AudioSource* source = TavrinUISound::PlaySound(Clip("Tick"), 1.0f, 1.0f);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsMuted());
}

TEST_F(TavrinUISoundTest, BackgroundLayersAreMadeOnDemandAndKeptAcrossScenes) {
  // Asking for layer 1 makes layer 0 as well, so that the layers have no gap. Layer 0 exists but
  // does not play.
  engine::AudioSource* second = TavrinUISound::PlayBackgroundMusic(Clip("Tick"), 1.0f, 1.0f, 1);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(TavrinUISound::BackgroundLayerCount(), 2);
  engine::AudioSource* first = TavrinUISound::GetBackgroundMusic(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TavrinUISound::GetBackgroundMusic(1), second);
  for (engine::AudioSource* layer : {first, second}) {
    EXPECT_EQ(layer->GetGameObject().Name(), "_TavrinBackgroundAudio");
    EXPECT_TRUE(layer->GetGameObject().GetScene()->IsPersistent());
    EXPECT_TRUE(layer->IsMusic());
  }
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_TRUE(second->IsLooping());
  EXPECT_EQ(second->Priority(), 255);
  EXPECT_EQ(second->Clip(), Clip("Tick"));

  // Reading or stopping a layer that does not exist gives null and makes no new one; only playing
  // adds layers.
  EXPECT_EQ(TavrinUISound::GetBackgroundMusic(2), nullptr);
  EXPECT_EQ(TavrinUISound::StopBackgroundMusic(2), nullptr);
  // Stopping returns the layer and keeps it for later use, so the count stays at two.
  EXPECT_EQ(TavrinUISound::StopBackgroundMusic(1), second);
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_EQ(TavrinUISound::BackgroundLayerCount(), 2);
}

TEST_F(TavrinUISoundTest, StartingTheSameMusicAgainRestartsItFromTheBeginning) {
  const auto tick = Clip("Tick");
  engine::AudioSource* layer = TavrinUISound::PlayBackgroundMusic(tick, 1.0f, 1.0f, 0);
  ASSERT_NE(layer, nullptr);
  RunFrames(3);
  // Refused by the guard, and the music that is already running goes on undisturbed.
  EXPECT_EQ(TavrinUISound::PlayBackgroundMusic(tick, 1.0f, 1.0f, 0), nullptr);
  RunFrames(10);
  EXPECT_GT(layer->TimeSamples(), 0u);
  EXPECT_EQ(TavrinUISound::PlayBackgroundMusic(tick, 1.0f, 1.0f, 0), layer);
  // No frame has run since the restart, so the position is still exactly zero.
  EXPECT_EQ(layer->TimeSamples(), 0u);
  EXPECT_TRUE(layer->IsPlaying());
}

TEST_F(TavrinUISoundTest, MusicStartsMutedWhileTheSoundIsOffAndAtSixTenthsOnAPhone) {
  Tavrin::SetSoundLevel(0);
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  engine::AudioSource* layer = TavrinUISound::PlayBackgroundMusic(Clip("Tick"), 0.5f, 1.0f, 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->IsMuted());
  // While the sound is off the requested 0.5 is not applied, and the source keeps its full volume.
  EXPECT_FLOAT_EQ(layer->Volume(), 1.0f);

  Tavrin::SetSoundLevel(3);
  RunFrames(11);
  EXPECT_EQ(TavrinUISound::PlayBackgroundMusic(Clip("Tock"), 0.5f, 1.0f, 0), layer);
  EXPECT_FALSE(layer->IsMuted());
  // With the sound on, the phone factor applies to the request: 0.5 * 0.6 = 0.3. Unlike a short
  // sound, music carries its volume in the source itself.
  EXPECT_FLOAT_EQ(layer->Volume(), 0.3f);
}

TEST_F(TavrinUISoundTest, MusicPlaysAtTheVolumeAskedForOnADesktop) {
  Tavrin::SetSoundLevel(3);
  GamePlatform::OverrideCurrentPlatform(Platform::Linux);
  engine::AudioSource* layer = TavrinUISound::PlayBackgroundMusic(Clip("Tick"), 0.15f, 1.0f, 1);
  ASSERT_NE(layer, nullptr);
  EXPECT_FLOAT_EQ(layer->Volume(), 0.15f);
}

TEST_F(TavrinUISoundTest, NothingPlaysWithoutARoot) {
  // Both kinds of sound need the root object; without it they return null instead of making a
  // source elsewhere.
  engine.DestroyImmediate(Tavrin::Instance()->GetGameObject());
  EXPECT_EQ(TavrinUISound::PlaySound(Clip("Tick"), 1.0f, 1.0f), nullptr);
  EXPECT_EQ(TavrinUISound::PlayBackgroundMusic(Clip("Tick"), 1.0f, 1.0f, 0), nullptr);
}

}  // namespace

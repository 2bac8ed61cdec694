#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinUISound.h"

/// A UI test with a root (which carries the interface sound's source) past its first
/// frame at full sound level, frames of 10 ms, and two short clips, "Tick" and "Tock": 20 ms at a constant
/// 0.5, found as assets like the game's own sounds.
class SoundTest : public UITest {
 protected:
  static constexpr float CLIP_LEVEL = 0.5f;

  SoundTest() : UITest(0.01) {
    const std::filesystem::path audio = data / "content" / "audio";
    std::filesystem::create_directories(audio);
    for (const char* name : {"Tick", "Tock"}) WriteClip(audio / (std::string(name) + ".wav"));
    auto roots = engine.GetResources().Roots();
    roots.insert(roots.begin(), data / "content");
    engine.GetResources().SetRoots(roots);
    Tavrin::SetSoundLevel(8);
    // The root applies the sound level to the sources there are when it is created and
    // again on its first frame; with a source in place and that frame over, it leaves
    // the sources the tests make alone.
    engine.CreateGameObject("Ambience").AddComponent<engine::AudioSource>();
    engine.CreateGameObject("Tavrin").AddComponent<Tavrin>();
    RunFrames(1);
  }

  TavrinUISound::Clip Clip(const char* name) { return engine.GetAudio().ClipByName(engine.GetResources(), name); }

  /// Records what the mixer plays while `play` runs (it may run frames), then for one
  /// more half second.
  template <typename Play>
  std::vector<float> Record(Play play) {
    const std::filesystem::path file = data / "recording.wav";
    EXPECT_TRUE(engine.GetAudio().StartRecording(file));
    play();
    RunFrames(50);
    EXPECT_TRUE(engine.GetAudio().StopRecording());
    auto recorded = engine::LoadAudioClip(file, "recording", engine.GetAudio().SampleRate());
    if (!recorded) return {};
    return std::vector<float>(recorded->Data(), recorded->Data() + 2 * recorded->Frames());
  }

  /// How many sounds start in the stereo samples: rises above a tenth of the clip level
  /// after at least 5 ms of silence.
  static int Onsets(const std::vector<float>& samples) {
    const std::size_t quietFrames = 240;
    int onsets = 0;
    std::size_t quiet = quietFrames;
    for (std::size_t i = 0; i < samples.size(); i += 2) {
      if (std::abs(samples[i]) > CLIP_LEVEL / 10) {
        if (quiet >= quietFrames) ++onsets;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    return onsets;
  }

  /// The level of the first sound half-way through the clip, past the mixer's short
  /// ramps at its start and at volume changes; 0 when nothing sounds.
  static float SettledLevel(const std::vector<float>& samples) {
    const std::size_t halfClip = 2 * 480;
    for (std::size_t i = 0; i + halfClip < samples.size(); i += 2) {
      if (std::abs(samples[i]) > 0.001f) return std::abs(samples[i + halfClip]);
    }
    return 0.0f;
  }

 private:
  static void WriteClip(const std::filesystem::path& file) {
    engine::WavWriter writer;
    ASSERT_TRUE(writer.Open(file, 48000, 2, engine::WavSampleFormat::Float32));
    writer.Append(std::vector<float>(2 * 960, CLIP_LEVEL));
    ASSERT_TRUE(writer.Close());
  }
};

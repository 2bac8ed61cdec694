/*
 * Tests the mixer without a sound card: opened in pulled mode, it mixes only when Update is
 * called, and then exactly the time passed in. A test takes a channel, gives it parameters and a
 * clip, queues requests such as Play and checks positions after a known number of updates. At
 * 48000 Hz an update of 1/60 s is 800 samples, which most of the expected numbers build on. The
 * remaining tests decode files from disk and check length, channels and failures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Collects log lines while it lives and silences the normal output. The observer captures this
// object's address, so it must not be copied or moved, and the destructor has to remove the
// observer before the lines are gone.
class LogLines {
 public:
  LogLines() : _id(log::AddObserver([this](std::string_view line) { lines.emplace_back(line); })) {
    log::SetSink([](log::Severity, std::string_view) {});
  }
  ~LogLines() {
    log::RemoveObserver(_id);
    log::SetSink({});
  }
  bool Contains(std::string_view text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Declared before the id, whose initialiser registers the observer, so the list exists before
  // the first line can arrive.
  std::vector<std::string> lines;

 private:
  log::ObserverId _id;
};

std::shared_ptr<const AudioClip> Constant(float value, uint64_t frames) {
  return std::make_shared<const AudioClip>("constant", std::vector<float>(frames * 2, value), 48000);
}

/// The pulled (headless) device: every Update mixes exactly the frame's duration.
class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() { audio.Open(true); }

  // The order is acquire, parameters, clip; the channel comes back silent, and the test decides
  // when to call Play.
  AudioChannelId Channel(std::shared_ptr<const AudioClip> clip, bool loop = false) {
    const auto channel = audio.AcquireChannel();
    EXPECT_TRUE(channel.has_value());
    AudioChannelParams params;
    params.loop = loop;
    audio.SetParams(*channel, params);
    audio.SetClip(*channel, std::move(clip));
    return *channel;
  }
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) audio.Update(seconds);
  }

  // Declared before the audio system so that it outlives it and also catches what is logged on
  // closing.
  LogLines log;
  AudioSystem audio;
};

// Sixty updates of 800 samples make 48000, and seven of 1600 make 11200. Neither 1/60 nor 1/30 is
// exact in binary, so cutting each step down to whole samples could lose some. The clip lasts ten
// seconds, so its end plays no part.
TEST_F(AudioSystemTest, PullsExactlyEachFramesDuration) {
  ASSERT_TRUE(audio.IsPulled());
  const AudioChannelId channel = Channel(Constant(0.1f, 10 * 48000));
  audio.Play(channel);
  Frames(60);
  EXPECT_EQ(audio.Position(channel), 48000u);
  Frames(7, 1.0 / 30.0);  // 11200 frames exactly, however the steps round
  EXPECT_EQ(audio.Position(channel), 48000u + 11200u);
}

// Requests reach the mixer only with the next update, yet the getters must already answer as if
// they had been carried out. Once a clip that doesn't loop runs out, the channel stops and its
// position returns to 0.
TEST_F(AudioSystemTest, AnswersWhatWasAskedBeforeTheMixerHasHeardOfIt) {
  const AudioChannelId channel = Channel(Constant(0.1f, 800));
  audio.Play(channel);
  EXPECT_TRUE(audio.IsPlaying(channel));
  audio.SetPosition(channel, 300);
  EXPECT_EQ(audio.Position(channel), 300u);
  Frames(1);  // 800 frames: 300 + 800 passes the end of the clip
  EXPECT_FALSE(audio.IsPlaying(channel));
  EXPECT_EQ(audio.Position(channel), 0u);
}

// The layer starts 8000 samples late and is pulled level by the first copy. The 600 updates cover
// ten seconds of a five-second clip, so the copying is also tested across the loop point.
TEST_F(AudioSystemTest, CopyingAPositionEveryFrameKeepsLayersInStep) {
  const auto clip = Constant(0.1f, 5 * 48000);
  const AudioChannelId master = Channel(clip, true);
  const AudioChannelId layer = Channel(clip, true);
  audio.Play(master);
  Frames(10);
  audio.Play(layer);
  for (int frame = 0; frame < 600; ++frame) {
    audio.SetPosition(layer, audio.Position(master));
    audio.Update(1.0 / 60.0);
    ASSERT_EQ(audio.Position(layer), audio.Position(master)) << "frame " << frame;
  }
}

// Even numbers play and odd ones stop. The last is 10000, a Play, so the channel ends up playing
// only if nothing at the tail is lost or reordered.
TEST_F(AudioSystemTest, RequestsBeyondTheQueueArriveAllAndInOrder) {
  const AudioChannelId channel = Channel(Constant(0.1f, 48000), true);
  // Far more requests in one frame than the queue holds; the last one decides.
  for (int i = 0; i < 10001; ++i) {
    if (i % 2 == 0) {
      audio.Play(channel);
    } else {
      audio.Stop(channel);
    }
  }
  EXPECT_TRUE(log.Contains("command queue full"));
  Frames(3);
  EXPECT_TRUE(audio.IsPlaying(channel));
  EXPECT_GT(audio.Position(channel), 0u);
}

TEST_F(AudioSystemTest, ApplicationPauseStopsTimeAndResumeGoesOn) {
  const AudioChannelId channel = Channel(Constant(0.1f, 48000), true);
  audio.Play(channel);
  Frames(6);
  audio.SetApplicationPaused(true);
  Frames(30);
  EXPECT_EQ(audio.Position(channel), 4800u);
  audio.SetApplicationPaused(false);
  Frames(6);
  EXPECT_EQ(audio.Position(channel), 9600u);
}

TEST_F(AudioSystemTest, RecordingHoldsWhatWasHeard) {
  const auto file = std::filesystem::temp_directory_path() / "lumenhold_audio_recording.wav";
  const AudioChannelId channel = Channel(Constant(0.5f, 48000), true);
  // SetParams takes the whole set of parameters, so loop has to be given again along with the new
  // volume.
  AudioChannelParams half;
  half.volume = 0.5f;
  half.loop = true;
  audio.SetParams(channel, half);
  audio.Play(channel);
  // Recording starts after Play but before the first update, so the file begins with the clip's
  // first sample and holds 30 x 800 = 24000 frames.
  ASSERT_TRUE(audio.StartRecording(file));
  Frames(30);
  ASSERT_TRUE(audio.StopRecording());
  const auto clip = LoadAudioClip(file, "recording", 48000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Frames(), 24000u);
  // 0.5 in the clip at volume 0.5 gives 0.25. Index 1000 in the interleaved data is the left
  // sample of frame 500.
  EXPECT_FLOAT_EQ(clip->Data()[1000], 0.25f);
  std::filesystem::remove(file);
}

// At 441 Hz and 44100 samples a second one period is exactly 100 samples, so the source hits its
// peak of 0.5. The tolerance leaves room for the rate conversion and 16-bit rounding.
TEST(AudioClipTest, DecodesWavAndConvertsItExactlyToTheMixerRate) {
  const auto file = std::filesystem::temp_directory_path() / "lumenhold_audio_mono.wav";
  std::vector<float> tone(44100);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 441.0 * i / 44100.0));
  ASSERT_TRUE(WriteWavFile(file, tone, 44100, 1, WavSampleFormat::Int16));
  const auto clip = LoadAudioClip(file, "mono", 48000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Frames(), 48000u);  // one second stays one second
  EXPECT_EQ(clip->SampleRate(), 48000);
  float peak = 0;
  for (uint64_t i = 0; i < clip->Frames(); ++i) {
    EXPECT_FLOAT_EQ(clip->Data()[2 * i], clip->Data()[2 * i + 1]);  // mono on both sides
    peak = std::max(peak, std::fabs(clip->Data()[2 * i]));
  }
  EXPECT_NEAR(peak, 0.5f, 0.02f);
  std::filesystem::remove(file);
}

TEST(AudioClipTest, DecodesOggVorbis) {
  // Half a second of 440 Hz, mono, 44.1 kHz, made with sox.
  const auto clip = LoadAudioClip(std::filesystem::path(__FILE__).parent_path() / "data" / "tone.ogg", "tone", 48000);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(static_cast<double>(clip->Frames()), 24000.0, 8.0);
  // Counts sign changes on the left channel. A sine crosses zero twice a cycle, so 440 Hz for half
  // a second gives 220 cycles and 440 crossings; a wrong pitch or speed would shift the count.
  int crossings = 0;
  for (uint64_t i = 1; i < clip->Frames(); ++i) {
    crossings += (clip->Data()[2 * i - 2] < 0.0f) != (clip->Data()[2 * i] < 0.0f);
  }
  EXPECT_NEAR(crossings, 440, 4);
}

TEST(AudioClipTest, BrokenOrMissingFileIsLoggedAndAbsent) {
  LogLines log;
  const auto file = std::filesystem::temp_directory_path() / "lumenhold_audio_broken.ogg";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(file) << "not a sound";
  EXPECT_EQ(LoadAudioClip(file, "broken", 48000), nullptr);
  EXPECT_EQ(LoadAudioClip(file.parent_path() / "lumenhold_missing.wav", "missing", 48000), nullptr);
  EXPECT_TRUE(log.Contains("lumenhold_audio_broken.ogg"));
  EXPECT_TRUE(log.Contains("lumenhold_missing.wav"));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine

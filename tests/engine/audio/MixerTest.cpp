/*
 * Drives a Mixer as a game would: commands go in through its queue, Render produces interleaved
 * stereo samples, and the published snapshot tells where each channel stands. The fixture's
 * helpers fill an AudioCommand and hand it to Send, which numbers it and pushes it. A test then
 * renders, because the assertions look at the samples or at the state after the mix. Expected
 * values are worked out by hand from clips whose content is known frame by frame. The clips stay
 * in local shared pointers, since commands carry only raw ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// The mixer and the clips use the same rate, so at pitch 1 one output frame uses up exactly one
// clip frame and the expected values need no resampling.
constexpr int RATE = 48000;

std::shared_ptr<const AudioClip> Constant(float value, uint64_t frames) {
  return std::make_shared<const AudioClip>("constant", std::vector<float>(frames * 2, value), RATE);
}

// Sample i holds (i + 1) / scale on the left and its negative on the right, so every
// frame read can be told apart.
std::shared_ptr<const AudioClip> Ramp(uint64_t frames, float scale = 10000.0f) {
  std::vector<float> samples(frames * 2);
  // Counting from i + 1 keeps frame 0 different from silence. The scale should not be below the
  // frame count, so that samples stay within 1: 20000 frames over 100000 peak at 0.2.
  for (uint64_t i = 0; i < frames; ++i) {
    samples[2 * i] = static_cast<float>(i + 1) / scale;
    samples[2 * i + 1] = -samples[2 * i];
  }
  return std::make_shared<const AudioClip>("ramp", std::move(samples), RATE);
}

class MixerTest : public ::testing::Test {
 protected:
  // Numbers run 1, 2, 3 without gaps in the order of sending. A failed ASSERT here leaves only
  // Send, so the calling test carries on after it.
  void Send(AudioCommand command) {
    command.sequence = ++sequence;
    ASSERT_TRUE(mixer->Commands().Push(command));
  }
  // The command holds a plain pointer, so the test must keep the clip alive for as long as the
  // mixer may read it.
  void SetClip(AudioChannelId channel, const AudioClip* clip) {
    AudioCommand c;
    c.type = AudioCommand::Type::SetClip;
    c.channel = channel;
    c.clip = clip;
    Send(c);
  }
  void SetParams(AudioChannelId channel, AudioChannelParams params) {
    AudioCommand c;
    c.type = AudioCommand::Type::SetParams;
    c.channel = channel;
    c.params = params;
    Send(c);
  }
  void Simple(AudioCommand::Type type, AudioChannelId channel) {
    AudioCommand c;
    c.type = type;
    c.channel = channel;
    Send(c);
  }
  // The clock is the one from the snapshot in which the position was read. It tells the mixer how
  // old the position is, so that frames mixed since then can be made up for.
  void SetPosition(AudioChannelId channel, uint64_t frames, uint64_t observedClock) {
    AudioCommand c;
    c.type = AudioCommand::Type::SetPosition;
    c.channel = channel;
    c.position = frames;
    c.observedClock = observedClock;
    Send(c);
  }
  void OneShot(AudioChannelId channel, const AudioClip* clip, float scale) {
    AudioCommand c;
    c.type = AudioCommand::Type::PlayOneShot;
    c.channel = channel;
    c.clip = clip;
    c.value = scale;
    Send(c);
  }
  // Shared by the commands that address no channel. Bus gain uses value and bus, master volume
  // uses value alone, and listener pause uses flag.
  void Global(AudioCommand::Type type, float value, AudioBus bus = AudioBus::Sounds, bool flag = false) {
    AudioCommand c;
    c.type = type;
    c.value = value;
    c.bus = bus;
    c.flag = flag;
    Send(c);
  }
  /// Mixes `frames` and returns them interleaved.
  std::vector<float> Render(int frames) {
    // Two floats per frame: frame i is at out[2 * i] on the left and out[2 * i + 1] on the right.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer->Render(out.data(), frames);
    return out;
  }
  // This is a reference, so a test that compares with an earlier state after more rendering takes
  // a copy first.
  const AudioSnapshot& State() { return mixer->Snapshots().Read(); }
  // The parameters go in before Play, so the very first frame already has its final gain instead
  // of ramping from the defaults.
  void Start(AudioChannelId channel, const AudioClip* clip, AudioChannelParams params = {}) {
    SetClip(channel, clip);
    SetParams(channel, params);
    Simple(AudioCommand::Type::Play, channel);
  }

  // The numbering restarts together with the mixer, so the new one also sees its first command as
  // number 1.
  void Reset() {
    mixer = std::make_unique<Mixer>(RATE, 4);
    sequence = 0;
  }

  // The second argument is the limit of voices sounding at once, which the voice limit test fills
  // and then exceeds.
  std::unique_ptr<Mixer> mixer = std::make_unique<Mixer>(RATE, 4);
  uint64_t sequence = 0;
};

struct GainCase {
  float volume;
  bool mute;
  float busGain;
  float master;
  AudioBus bus;
  float expected;
};

TEST_F(MixerTest, OutputIsClipTimesVolumeMuteBusAndMaster) {
  const auto clip = Constant(0.5f, RATE);
  const GainCase cases[] = {
      {1.0f, false, 1.0f, 1.0f, AudioBus::Sounds, 0.5f},   {0.5f, false, 1.0f, 1.0f, AudioBus::Sounds, 0.25f},
      {0.5f, true, 1.0f, 1.0f, AudioBus::Sounds, 0.0f},    {1.0f, false, 0.5f, 1.0f, AudioBus::Music, 0.25f},
      {0.8f, false, 0.5f, 0.5f, AudioBus::Sounds, 0.1f},   {0.0f, false, 1.0f, 1.0f, AudioBus::Sounds, 0.0f},
  };
  for (const GainCase& c : cases) {
    // A fresh mixer for each row keeps the gains of the row before from ramping into this one.
    Reset();
    Global(AudioCommand::Type::SetBusGain, c.busGain, c.bus);
    Global(AudioCommand::Type::SetMasterVolume, c.master);
    AudioChannelParams params;
    params.volume = c.volume;
    params.mute = c.mute;
    params.bus = c.bus;
    Start(0, clip.get(), params);
    const std::vector<float> out = Render(256);
    EXPECT_FLOAT_EQ(out[0], c.expected) << "volume " << c.volume << " mute " << c.mute;
    // Index 511 is the right sample of the last frame, 255, so the gain is checked on both sides
    // and at both ends of the block.
    EXPECT_FLOAT_EQ(out[511], c.expected);
  }
}

TEST_F(MixerTest, BusGainsApplyToTheirOwnSourcesOnly) {
  const auto clip = Constant(0.5f, RATE);
  AudioChannelParams music;
  music.bus = AudioBus::Music;
  Start(0, clip.get(), music);
  Start(1, clip.get(), {});
  Global(AudioCommand::Type::SetBusGain, 0.5f, AudioBus::Music);
  Global(AudioCommand::Type::SetBusGain, 0.0f, AudioBus::Sounds);
  // Music adds 0.5 * 0.5 = 0.25 and Sounds adds nothing. Index 400 is frame 200, after any gain
  // ramp has ended.
  EXPECT_FLOAT_EQ(Render(256)[400], 0.25f);
}

TEST_F(MixerTest, VolumeChangesRampInsteadOfStepping) {
  const auto clip = Constant(0.5f, RATE);
  Start(0, clip.get());
  Render(128);
  AudioChannelParams quiet;
  quiet.volume = 0.0f;
  SetParams(0, quiet);
  const std::vector<float> out = Render(256);
  // A straight ramp from 0.5 to 0 moves 0.5 / DECLICK_FRAMES per frame; the extra one percent
  // allows for float rounding.
  for (int i = 1; i < DECLICK_FRAMES; ++i) {
    EXPECT_LT(std::fabs(out[2 * i] - out[2 * (i - 1)]), 0.5f / DECLICK_FRAMES * 1.01f);
  }
  EXPECT_FLOAT_EQ(out[2 * DECLICK_FRAMES], 0.0f);
}

TEST_F(MixerTest, LoopWrapsToTheFirstFrameExactly) {
  const auto clip = Ramp(100);
  AudioChannelParams looping;
  looping.loop = true;
  Start(0, clip.get(), looping);
  // 250 frames are two full passes of 100 and half of a third, which leaves the position at 50,
  // the next frame to be read.
  const std::vector<float> out = Render(250);
  for (int i = 0; i < 250; ++i) {
    ASSERT_FLOAT_EQ(out[2 * i], static_cast<float>(i % 100 + 1) / 10000.0f) << "frame " << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], -out[2 * i]);
  }
  EXPECT_EQ(State().channels[0].position, 50u);
  EXPECT_TRUE(State().channels[0].playing);
}

TEST_F(MixerTest, ClipThatDoesNotLoopEndsStoppedAndRewound) {
  const auto clip = Ramp(100);
  Start(0, clip.get());
  // Frame 99 is the clip's last and comes out at its full 0.01, so a natural end is not faded;
  // silence starts with frame 100.
  const std::vector<float> out = Render(150);
  EXPECT_FLOAT_EQ(out[2 * 99], 100.0f / 10000.0f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_FALSE(State().channels[0].playing);
  EXPECT_EQ(State().channels[0].position, 0u);
}

TEST_F(MixerTest, PitchTwoPlaysInHalfTheTime) {
  const auto clip = Ramp(1000);
  AudioChannelParams fast;
  fast.pitch = 2.0f;
  Start(0, clip.get(), fast);
  // At pitch 2, 499 output frames use 998 of the 1000 clip frames, so the clip is still playing.
  // One more frame reaches 1000 and ends it.
  const std::vector<float> first = Render(499);
  EXPECT_TRUE(State().channels[0].playing);
  EXPECT_FLOAT_EQ(first[2 * 10], 21.0f / 10000.0f);  // every second frame
  Render(1);
  EXPECT_FALSE(State().channels[0].playing);
}

TEST_F(MixerTest, OneShotsSoundOverWhatPlaysAndOverEachOther) {
  const auto bed = Constant(0.25f, RATE);
  const auto shot = Constant(0.5f, 100);
  AudioChannelParams looping;
  looping.loop = true;
  Start(0, bed.get(), looping);
  OneShot(0, shot.get(), 0.5f);
  OneShot(0, shot.get(), 1.0f);
  const std::vector<float> out = Render(300);
  // The looping bed gives 0.25 and the shots 0.5 * 0.5 and 0.5 * 1.0, together 1.0. By frame 200
  // both 100-frame shots are over and only the bed is left.
  EXPECT_FLOAT_EQ(out[2 * 50], 0.25f + 0.25f + 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 200], 0.25f);
  EXPECT_TRUE(State().channels[0].playing);
}

TEST_F(MixerTest, PositionIsSetAndReadInWholeFrames) {
  const auto clip = Ramp(10000);
  SetClip(0, clip.get());
  SetPosition(0, 1234, 0);
  // The channel is not playing yet, so this render takes in the commands without moving the
  // position.
  Render(1);
  EXPECT_EQ(State().channels[0].position, 1234u);
  Simple(AudioCommand::Type::Play, 0);
  // The block must be longer than DECLICK_FRAMES, because the check below reads the frame at that
  // index.
  const std::vector<float> out = Render(100);
  // Starting in the middle fades in; after that every frame is the clip's own.
  EXPECT_FLOAT_EQ(out[2 * DECLICK_FRAMES], (1235.0f + DECLICK_FRAMES) / 10000.0f);
  EXPECT_EQ(State().channels[0].position, 1334u);
}

TEST_F(MixerTest, PositionCopiedFromAnotherSourceStaysInStepWithoutAJump) {
  const auto clip = Ramp(20000, 100000.0f);
  AudioChannelParams looping;
  looping.loop = true;
  Start(0, clip.get(), looping);
  Render(300);
  // Channel 1 starts 300 frames behind channel 0, so the first copy has a real distance to cover.
  Start(1, clip.get(), looping);
  Render(100);
  // First copy: a real jump of 300 frames, faded across.
  uint64_t observed = State().clock;
  SetPosition(1, State().channels[0].position, observed);
  std::vector<float> out = Render(512);
  // The audio thread ran on after the main thread read the position; the copy still lands
  // on the master's frame, and every later copy changes nothing at all.
  for (int round = 0; round < 20; ++round) {
    // A copy, because position and clock must stay as they were before the next render moves both
    // on.
    const AudioSnapshot seen = State();
    Render(512);  // the audio thread mixes before the command arrives
    SetPosition(1, seen.channels[0].position, seen.clock);
    out = Render(480);
    EXPECT_EQ(State().channels[1].position, State().channels[0].position);
    for (int i = 0; i < 480; ++i) {
      // The position is one past the last frame rendered, so going back 480 gives the first.
      // Adding 20000 beforehand keeps the unsigned value from dropping below zero after a wrap:
      // position 100 gives frame 19620.
      const uint64_t frame = (State().channels[0].position + 20000 - 480 + static_cast<uint64_t>(i)) % 20000;
      ASSERT_FLOAT_EQ(out[2 * i], 2.0f * (static_cast<float>(frame) + 1) / 100000.0f) << "frame " << i;
    }
  }
}

TEST_F(MixerTest, JumpsAndStopsFadeInsteadOfClicking) {
  const auto clip = Constant(0.5f, RATE);
  Start(0, clip.get());
  Render(100);
  Simple(AudioCommand::Type::Stop, 0);
  const std::vector<float> out = Render(200);
  // The fade starts from the level that was sounding, so the first frame after Stop is still close
  // to 0.5.
  EXPECT_GT(out[0], 0.45f);
  for (int i = 1; i < 200; ++i) EXPECT_LE(std::fabs(out[2 * i] - out[2 * (i - 1)]), 0.5f / DECLICK_FRAMES * 1.01f);
  EXPECT_FLOAT_EQ(out[2 * 199], 0.0f);
  EXPECT_FALSE(State().channels[0].playing);
}

TEST_F(MixerTest, VoiceLimitDropsTheLowestPriorityThenTheOldest) {
  const auto clip = Constant(0.1f, RATE);
  // A smaller number is more important, so 200 is the first to go.
  const int priorities[] = {10, 200, 50, 50};
  for (AudioChannelId i = 0; i < 4; ++i) {
    AudioChannelParams params;
    params.priority = priorities[i];
    Start(i, clip.get(), params);
  }
  Render(1);
  EXPECT_TRUE(State().channels[1].playing);  // four fit the limit of four
  AudioChannelParams params;
  params.priority = 50;
  Start(4, clip.get(), params);
  Render(1);
  EXPECT_FALSE(State().channels[1].playing) << "priority 200 is the least important";
  EXPECT_TRUE(State().channels[4].playing);
  params.priority = 50;
  Start(5, clip.get(), params);
  Render(1);
  EXPECT_FALSE(State().channels[2].playing) << "the oldest of equal priority goes";
  EXPECT_TRUE(State().channels[3].playing);
  // The voices left have priorities 10, 50, 50 and 50, so 256 ranks behind all of them.
  params.priority = 256;
  Start(6, clip.get(), params);
  Render(1);
  EXPECT_FALSE(State().channels[6].playing) << "a newcomer less important than all is refused";
  EXPECT_TRUE(State().channels[0].playing);
  // Channels 1 and 2 were pushed out and channel 6 was refused; a refusal counts as a drop too.
  EXPECT_EQ(State().droppedVoices, 3u);
}

TEST_F(MixerTest, ListenerPauseSilencesAndHoldsEveryPosition) {
  const auto clip = Ramp(10000);
  Start(0, clip.get());
  Render(100);
  Global(AudioCommand::Type::SetListenerPaused, 0, AudioBus::Sounds, true);
  const std::vector<float> silent = Render(100);
  EXPECT_FLOAT_EQ(silent[100], 0.0f);
  EXPECT_EQ(State().channels[0].position, 100u);
  Global(AudioCommand::Type::SetListenerPaused, 0, AudioBus::Sounds, false);
  // Frame 100 holds 101 / 10000 and comes back at full level, with no fade after the listener
  // pause.
  EXPECT_FLOAT_EQ(Render(1)[0], 101.0f / 10000.0f);
}

TEST_F(MixerTest, PauseHoldsThePositionAndResumeGoesOn) {
  const auto clip = Ramp(10000);
  Start(0, clip.get());
  Render(100);
  Simple(AudioCommand::Type::Pause, 0);
  Render(500);
  EXPECT_TRUE(State().channels[0].paused);
  EXPECT_EQ(State().channels[0].position, 100u);
  Simple(AudioCommand::Type::Resume, 0);
  // Only the 100 frames before the pause and the 100 after it count; the 500 rendered in between
  // do not.
  Render(100);
  EXPECT_EQ(State().channels[0].position, 200u);
}

}  // namespace
}  // namespace engine

#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioTap.h"
#include "engine/audio/MixerTypes.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

/// The real-time half of the audio system: the voices and the mix. Render() runs on the
/// audio thread (or, with a pulled device, on the main thread); it never allocates,
/// locks or logs. The main thread talks to it only through the command queue, reads it
/// only through the published snapshots, and AudioSystem is the only caller of both.
///
/// Mixing: each playing channel and each one-shot reads its clip at its pitch (4-point
/// interpolation, exact copies at pitch 1), scaled by volume, mute, its bus gain and
/// the master volume. Gain changes, stops, pauses and jumps are smoothed over
/// DECLICK_FRAMES; a stopped or moved voice fades out in a transient voice.
class Mixer {
 public:
  explicit Mixer(int sampleRate, int voiceLimit = DEFAULT_VOICE_LIMIT);

  /// Audio thread: applies queued commands, then mixes `frames` stereo frames into
  /// `interleaved` (overwriting it) and publishes a snapshot.
  void Render(float* interleaved, int frames);

  SpscQueue<AudioCommand, 4096>& Commands() { return _commands; }
  TripleBuffer<AudioSnapshot>& Snapshots() { return _snapshots; }
  /// Where the mix is copied for recording; null for none. Main thread.
  void SetTap(AudioTap* tap) { _tap.store(tap, std::memory_order_release); }
  int SampleRate() const { return _sampleRate; }

 private:
  enum class State : uint8_t { Stopped, Playing, Paused };

  struct Voice {
    const AudioClip* clip = nullptr;
    uint64_t position = 0;  // frames, 32 fractional bits
    float gain = 0.0f;
    float target = 0.0f;
    float ramp = 0.0f;
    int rampLeft = 0;
    uint64_t order = 0;  // when it started, to drop the oldest of equal priority
  };

  struct Channel {
    AudioChannelParams params{};
    const AudioClip* clip = nullptr;
    State state = State::Stopped;
    Voice voice{};
  };

  struct Transient {
    Voice voice{};
    int channel = -1;  // -1: free
    float scale = 1.0f;
    bool loop = false;
    bool fading = false;  // a tail: fades to silence and is freed
  };

  void Apply(const AudioCommand& command);
  void Play(Channel& channel, AudioChannelId id);
  void Stop(Channel& channel, AudioChannelId id, bool withOneShots);
  void SetPosition(Channel& channel, uint64_t frames, uint64_t observedClock);
  void PlayOneShot(AudioChannelId id, const AudioClip* clip, float scale);
  /// Copies a voice into a transient that fades it out, so cutting it does not click.
  void FadeOut(const Voice& voice, int channel, bool loop);
  Transient* FreeTransient();
  void Release(Transient& transient);
  void SetChannelClip(Channel& channel, const AudioClip* clip);
  /// Drops the lowest priority voice while more than the limit are audible.
  void EnforceVoiceLimit();
  float TargetGain(const AudioChannelParams& params) const;
  static void SetTarget(Voice& voice, float target);
  /// Adds the voice into the mix; false once a clip that does not loop has ended.
  static bool MixVoice(Voice& voice, float* out, int frames, uint64_t step, bool loop);
  void Publish();

  int _sampleRate;
  int _voiceLimit;
  SpscQueue<AudioCommand, 4096> _commands;
  TripleBuffer<AudioSnapshot> _snapshots;
  std::atomic<AudioTap*> _tap{nullptr};
  std::array<Channel, MAX_AUDIO_CHANNELS> _channels{};
  std::array<Transient, MAX_TRANSIENT_VOICES> _transients{};
  std::array<float, 2> _busGain{1.0f, 1.0f};
  float _master = 1.0f;
  bool _listenerPaused = false;
  uint64_t _clock = 0;
  uint64_t _applied = 0;
  uint64_t _order = 0;
  uint64_t _dropped = 0;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>

namespace engine {

class AudioClip;

/// Which gain a source's sound goes through: music (the background layers) or sounds.
enum class AudioBus : uint8_t { Music = 0, Sounds = 1 };

/// A playback channel of the mixer: one per audio source.
using AudioChannelId = uint16_t;

constexpr std::size_t MAX_AUDIO_CHANNELS = 256;
/// Transient voices: one-shots, and the short fade of a voice that was stopped or moved.
constexpr std::size_t MAX_TRANSIENT_VOICES = 96;
/// Audible voices (playing channels and one-shots) before the lowest priority one goes.
constexpr int DEFAULT_VOICE_LIMIT = 48;
/// Frames over which gain changes, stops, pauses and jumps of position are smoothed.
constexpr int DECLICK_FRAMES = 64;

/// Priority of a source: 0 is the most important, 256 the least.
constexpr int HIGHEST_PRIORITY = 0;
constexpr int LOWEST_PRIORITY = 256;

/// Positions are kept in frames with 32 fractional bits, so any pitch advances exactly.
constexpr int POSITION_FRACTION_BITS = 32;
constexpr uint64_t POSITION_ONE = uint64_t{1} << POSITION_FRACTION_BITS;

struct AudioChannelParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool mute = false;
  bool loop = false;
  int priority = 128;
  AudioBus bus = AudioBus::Sounds;
};

/// A request from the main thread to the mixer; applied in order at the start of the
/// next mix.
struct AudioCommand {
  enum class Type : uint8_t {
    SetClip,          // clip (may be null); stops the channel
    SetParams,        // params
    Play,             // from the current position; a playing channel restarts
    Stop,             // and rewinds
    Pause,
    Resume,
    SetPosition,      // position (frames), seen at observedClock
    PlayOneShot,      // clip, value = volume scale
    StopChannel,      // the channel is given back: stop it and its one-shots
    SetBusGain,       // bus, value
    SetMasterVolume,  // value
    SetListenerPaused,  // flag
  };
  Type type = Type::Stop;
  AudioChannelId channel = 0;
  uint64_t sequence = 0;
  const AudioClip* clip = nullptr;
  AudioChannelParams params{};
  float value = 0.0f;
  bool flag = false;
  AudioBus bus = AudioBus::Sounds;
  uint64_t position = 0;
  uint64_t observedClock = 0;
};

/// What the mixer publishes after each mix for the main thread to read.
struct AudioChannelState {
  uint64_t position = 0;  // whole frames
  bool playing = false;   // playing or paused (a paused channel is not "playing")
  bool paused = false;
};

struct AudioSnapshot {
  /// Frames mixed while the listener was not paused: the time sources advance by.
  uint64_t clock = 0;
  /// The last command applied; the main thread's own view wins for later ones.
  uint64_t appliedSequence = 0;
  /// Voices dropped for the voice limit since the mixer started (for a log line).
  uint64_t droppedVoices = 0;
  std::array<AudioChannelState, MAX_AUDIO_CHANNELS> channels{};
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTap.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixerTypes.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class Resources;

/// The main thread's side of the audio: the device, the mixer behind it, the decoded
/// clips and one channel per audio source. Every call here is main-thread only; the
/// mixer hears of it through a queue, in order, at its next mix.
///
/// Reading a channel (playing, position) answers from the mixer's last published state,
/// taken once per frame in Update(), unless this thread changed it since; then it
/// answers what it asked for. A position set here refers to that same frame's view, so
/// `b.SetPosition(a.Position())` every frame keeps two playing channels exactly in step
/// whatever the audio thread did in between.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static constexpr int PREFERRED_SAMPLE_RATE = 48000;

  /// Opens the sound card, or (headless, or when there is none) a silent device that
  /// Update() pulls by each frame's duration.
  void Open(bool headless);
  void Close();
  bool IsOpen() const { return _mixer != nullptr; }
  bool IsPulled() const { return _pulled; }
  int SampleRate() const { return _sampleRate; }

  /// Makes "clip" a kind of asset: audio/<name>.wav or .ogg in a content root.
  static void RegisterClipKind(Resources& resources);
  /// A clip by asset name, decoded once and kept. Null with a log line when it is
  /// missing or broken.
  std::shared_ptr<const AudioClip> ClipByName(const Resources& resources, std::string_view name);
  /// A clip file, decoded and converted to the mixer's rate (not cached).
  std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file, std::string name) const;
  /// Forgets the decoded clips that nobody but this cache holds (no source, no voice);
  /// `ClipByName` decodes them again when they are asked for. Returns how many went.
  std::size_t ReleaseUnusedClips();

  /// A channel for one source; nullopt when all are taken (logged).
  std::optional<AudioChannelId> AcquireChannel();
  void ReleaseChannel(AudioChannelId channel);

  void SetClip(AudioChannelId channel, std::shared_ptr<const AudioClip> clip);
  void SetParams(AudioChannelId channel, const AudioChannelParams& params);
  /// From the current position; a playing channel restarts from the beginning.
  void Play(AudioChannelId channel);
  /// Stops the channel and its one-shots and rewinds it.
  void Stop(AudioChannelId channel);
  void Pause(AudioChannelId channel);
  void Resume(AudioChannelId channel);
  /// Plays `clip` once on the channel's settings, scaled by `volumeScale`, over whatever
  /// the channel plays.
  void PlayOneShot(AudioChannelId channel, std::shared_ptr<const AudioClip> clip, float volumeScale);
  bool IsPlaying(AudioChannelId channel) const;
  bool IsPaused(AudioChannelId channel) const;
  /// Playback position in frames of the clip.
  uint64_t Position(AudioChannelId channel) const;
  void SetPosition(AudioChannelId channel, uint64_t frames);

  void SetBusGain(AudioBus bus, float gain);
  float BusGain(AudioBus bus) const { return _busGain[static_cast<std::size_t>(bus)]; }
  void SetMasterVolume(float volume);
  float MasterVolume() const { return _master; }
  /// Silences everything and holds every source where it is.
  void SetListenerPaused(bool paused);
  bool IsListenerPaused() const { return _listenerPaused; }
  /// The application went to the background: the device stops until it comes back.
  void SetApplicationPaused(bool paused);

  /// Once a frame, with the frame's real (unscaled) duration: pulls a pulled device,
  /// takes the mixer's state for this frame, lets go of clips no voice reads any more
  /// and writes the recording.
  void Update(double realSeconds);

  /// Writes everything the mixer plays from now on to a 32-bit float WAV file (via a
  /// temporary file renamed at the end). False with a log line when it cannot start.
  bool StartRecording(const std::filesystem::path& file);
  /// Finishes the recording; false with a log line when the file could not be written.
  bool StopRecording();
  bool IsRecording() const { return _recording.IsOpen(); }

 private:
  struct ChannelView {
    bool used = false;
    std::shared_ptr<const AudioClip> clip;
    AudioChannelParams params{};
    bool playing = false;
    bool paused = false;
    uint64_t position = 0;
    uint64_t stateSequence = 0;     // last command that changed playing/paused
    uint64_t positionSequence = 0;  // last command that moved the position
  };

  void Send(AudioCommand command);
  void Flush();
  void Hold(const std::shared_ptr<const AudioClip>& clip);
  void DrainRecording();
  bool Valid(AudioChannelId channel) const;

  std::unique_ptr<AudioDevice> _device;
  std::unique_ptr<Mixer> _mixer;
  int _sampleRate = PREFERRED_SAMPLE_RATE;
  bool _pulled = true;
  uint64_t _sequence = 0;
  std::deque<AudioCommand> _overflow;
  bool _overflowLogged = false;
  AudioSnapshot _view{};
  uint64_t _droppedLogged = 0;
  std::array<ChannelView, MAX_AUDIO_CHANNELS> _channels{};
  std::array<float, 2> _busGain{1.0f, 1.0f};
  float _master = 1.0f;
  bool _listenerPaused = false;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
  struct Held {
    std::shared_ptr<const AudioClip> clip;
    uint64_t sequence;
  };
  std::vector<Held> _held;
  std::unique_ptr<AudioTap> _tap;
  WavWriter _recording;
  std::vector<float> _recordBuffer;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/MixerTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class AudioClip;
class AudioSystem;

/// Plays a clip at its object: a thin front over one channel of the engine's mixer.
/// Settings may be changed at any time and apply from the next mix. A source plays only
/// while it is active and enabled: becoming inactive stops it; becoming active again
/// plays it again when `playOnAwake` is set. `PlayOneShot` sounds over whatever the
/// source plays, with the source's volume, pitch, mute and bus.
///
/// Scene fields: clip (asset name), volume (0..1), pitch, mute, loop, priority
/// (0 highest .. 256 lowest), playOnAwake, music (the music bus instead of sounds).
class AudioSource final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<AudioSource>& fields);

  /// The clip's asset name; empty for none.
  const std::string& ClipName() const { return _clipName; }
  /// Sets the clip by asset name (a missing one is logged and leaves no clip). Stops.
  void SetClip(std::string name);
  /// Sets a clip that is already loaded (or none). Stops.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

  float Volume() const { return _volume; }
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool IsMuted() const { return _mute; }
  void SetMute(bool mute);
  bool IsLooping() const { return _loop; }
  void SetLoop(bool loop);
  int Priority() const { return _priority; }
  void SetPriority(int priority);
  bool PlaysOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  bool IsMusic() const { return _music; }
  void SetMusic(bool music);

  /// From the current position; a playing source starts again from the beginning.
  void Play();
  /// Stops the clip and the one-shots, and rewinds.
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
  bool IsPlaying() const;

  /// Playback position in samples (frames) of the clip, read and set exactly.
  uint64_t TimeSamples() const;
  void SetTimeSamples(uint64_t samples);
  /// The same position in seconds.
  double TimeSeconds() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem& Audio() const;
  void SendParams();
  bool CanPlay(std::string_view operation) const;

  std::string _clipName;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _mute = false;
  bool _loop = false;
  int _priority = 128;
  bool _playOnAwake = true;
  bool _music = false;

  std::shared_ptr<const AudioClip> _clip;
  std::optional<AudioChannelId> _channel;
};

}  // namespace engine

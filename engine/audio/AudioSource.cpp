/*
 * Keeps a sound's settings on the component and passes them, with play, stop and seek requests, to
 * one AudioSystem channel. Awake acquires the channel that the other calls depend on and OnDestroy
 * gives it back; in between, `_channel` may still be empty when none was free, and the requests
 * then do nothing. Setters store the value first and then send the whole set, so values changed
 * before Awake reach the mixer once the channel is acquired.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<AudioSource>("AudioSource");
}  // namespace

void AudioSource::DeclareFields(FieldList<AudioSource>& fields) {
  fields.Asset("clip", &AudioSource::_clipName, "clip")
      .Add("volume", &AudioSource::_volume)
      .Add("pitch", &AudioSource::_pitch)
      .Add("mute", &AudioSource::_mute)
      .Add("loop", &AudioSource::_loop)
      .Add("priority", &AudioSource::_priority)
      .Add("playOnAwake", &AudioSource::_playOnAwake)
      .Add("music", &AudioSource::_music);
}

AudioSystem& AudioSource::Audio() const { return GetEngine().GetAudio(); }

void AudioSource::Awake() {
  // Values from a scene file arrive unchecked; hold them to the same ranges as setters.
  _volume = std::clamp(_volume, 0.0f, 1.0f);
  _priority = std::clamp(_priority, HIGHEST_PRIORITY, LOWEST_PRIORITY);
  _channel = Audio().AcquireChannel();
  SendParams();
  // A clip object set before Awake wins over the stored name; without one, the name from the scene
  // or from SetClip is resolved here.
  if (!_clip && !_clipName.empty()) _clip = Audio().ClipByName(GetEngine().GetResources(), _clipName);
  if (_channel) Audio().SetClip(*_channel, _clip);
}

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
  if (_channel) Audio().Stop(*_channel);
}

void AudioSource::OnDestroy() {
  if (_channel) Audio().ReleaseChannel(*_channel);
  _channel.reset();
}

void AudioSource::SetClip(std::string name) {
  _clipName = std::move(name);
  // Before Awake only the name is kept, and the old clip is dropped so that Awake looks up the new
  // name.
  if (!IsAwake()) {
    _clip = nullptr;
    return;
  }
  SetClip(_clipName.empty() ? nullptr : Audio().ClipByName(GetEngine().GetResources(), _clipName));
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  _clip = std::move(clip);
  // A null clip leaves the name alone, so after a failed lookup ClipName() still gives the name
  // that was asked for.
  if (_clip) _clipName = _clip->Name();
  if (_channel) Audio().SetClip(*_channel, _clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  SendParams();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = std::max(0.0f, pitch);
  SendParams();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  SendParams();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  SendParams();
}

void AudioSource::SetPriority(int priority) {
  _priority = std::clamp(priority, HIGHEST_PRIORITY, LOWEST_PRIORITY);
  SendParams();
}

void AudioSource::SetMusic(bool music) {
  _music = music;
  SendParams();
}

void AudioSource::SendParams() {
  if (!_channel) return;
  AudioChannelParams params;
  params.volume = _volume;
  params.pitch = _pitch;
  params.mute = _mute;
  params.loop = _loop;
  params.priority = _priority;
  params.bus = _music ? AudioBus::Music : AudioBus::Sounds;
  Audio().SetParams(*_channel, params);
}

// Also false for an active source that got no channel, which lets Play and PlayOneShot dereference
// `_channel` after this check.
bool AudioSource::CanPlay(std::string_view operation) const {
  if (_channel && IsActiveAndEnabled()) return true;
  log::Warning("AudioSource: " + std::string(operation) + " on '" + GetGameObject().Name() +
               "', which is not active and enabled, is ignored");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!_clip) {
    log::Warning("AudioSource: Play on '" + GetGameObject().Name() + "' without a clip");
    return;
  }
  Audio().Play(*_channel);
}

void AudioSource::Stop() {
  if (_channel) Audio().Stop(*_channel);
}

void AudioSource::Pause() {
  if (_channel) Audio().Pause(*_channel);
}

void AudioSource::UnPause() {
  if (_channel) Audio().Resume(*_channel);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  // The null test comes first, so a clip that failed to load brings no second warning from
  // CanPlay.
  if (!clip || !CanPlay("PlayOneShot")) return;
  Audio().PlayOneShot(*_channel, std::move(clip), volumeScale);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  PlayOneShot(Audio().ClipByName(GetEngine().GetResources(), clipName), volumeScale);
}

bool AudioSource::IsPlaying() const { return _channel && Audio().IsPlaying(*_channel); }

uint64_t AudioSource::TimeSamples() const { return _channel ? Audio().Position(*_channel) : 0; }

void AudioSource::SetTimeSamples(uint64_t samples) {
  if (_channel) Audio().SetPosition(*_channel, samples);
}

double AudioSource::TimeSeconds() const {
  // Clips are converted to the mixer's rate when loaded, so frames divide by that rate: 24000
  // frames at 48000 Hz are 0.5 s.
  return static_cast<double>(TimeSamples()) / Audio().SampleRate();
}

}  // namespace engine

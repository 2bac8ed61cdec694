/*
 * Turns main-thread audio requests into numbered commands for the mixer and predicts their outcome
 * until the mixer confirms it. Send numbers a command and pushes it to the mixer's queue, or keeps
 * it in `_overflow` while there is no mixer or no room. The channel calls then record the expected
 * result in `_channels` under that number, and reads prefer it while the number is above the last
 * snapshot's `appliedSequence`. Update, run once a frame, refreshes that snapshot in `_view`.
 * Commands carry raw clip pointers, so `_held` keeps those clips referenced in the meantime.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Seconds of sound the recording ring holds between two frames: frames far longer than
// this (a debugger stop) lose sound from the recording, with a warning.
constexpr std::size_t RECORDING_RING_SECONDS = 4;
}  // namespace

AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() { Close(); }

void AudioSystem::RegisterClipKind(Resources& resources) {
  resources.RegisterKind("clip", {"audio", {".wav", ".ogg"}});
}

void AudioSystem::Open(bool headless) {
  if (_mixer) return;
  if (!headless) _device = OpenSdlAudioDevice(PREFERRED_SAMPLE_RATE);
  _pulled = _device == nullptr;
  if (_pulled) _device = MakePulledAudioDevice(PREFERRED_SAMPLE_RATE);
  _sampleRate = _device->SampleRate();
  _mixer = std::make_unique<Mixer>(_sampleRate);
  // Requests sent before Open waited in `_overflow`; they go into the queue before the device
  // starts, so the first mix can already apply them.
  Flush();
  _device->Start(*_mixer);
}

void AudioSystem::Close() {
  if (!_mixer) return;
  // Recording ends first because StopRecording needs both the device and the mixer. The device is
  // closed before the mixer is destroyed, since its audio thread may call the mixer until Close()
  // returns, and the clips go last because voices read their samples.
  if (IsRecording()) StopRecording();
  _device->Close();
  _device.reset();
  _mixer.reset();
  _overflow.clear();
  _held.clear();
  _clips.clear();
  for (ChannelView& channel : _channels) channel = {};
  _view = {};
}

std::shared_ptr<const AudioClip> AudioSystem::ClipByName(const Resources& resources, std::string_view name) {
  if (const auto found = _clips.find(name); found != _clips.end()) return found->second;
  const std::optional<std::filesystem::path> file = resources.Find("clip", name);
  if (!file) {
    log::Error("Audio: no clip named '" + std::string(name) + "'");
    return nullptr;
  }
  std::shared_ptr<const AudioClip> clip = LoadClip(*file, std::string(name));
  if (clip) _clips.emplace(std::string(name), clip);
  return clip;
}

std::size_t AudioSystem::ReleaseUnusedClips() {
  // A count of 1 is the cache's own reference. Clips in a channel view or in `_held` count higher
  // and stay.
  return std::erase_if(_clips, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file, std::string name) const {
  return LoadAudioClip(file, std::move(name), _sampleRate);
}

std::optional<AudioChannelId> AudioSystem::AcquireChannel() {
  for (std::size_t i = 0; i < _channels.size(); ++i) {
    if (!_channels[i].used) {
      _channels[i] = {};
      _channels[i].used = true;
      return static_cast<AudioChannelId>(i);
    }
  }
  log::Error("Audio: all " + std::to_string(MAX_AUDIO_CHANNELS) + " channels are taken; the source stays silent");
  return std::nullopt;
}

void AudioSystem::ReleaseChannel(AudioChannelId channel) {
  if (!Valid(channel)) return;
  AudioCommand command;
  command.type = AudioCommand::Type::StopChannel;
  command.channel = channel;
  // The queue keeps order, so this stop reaches the mixer before commands from the next source
  // that gets the same channel.
  Send(command);
  _channels[channel] = {};
}

void AudioSystem::SetClip(AudioChannelId channel, std::shared_ptr<const AudioClip> clip) {
  if (!Valid(channel)) return;
  // Hold comes before Send because it stamps the clip with `_sequence + 1`, the number Send is
  // about to give the command.
  Hold(clip);
  AudioCommand command;
  command.type = AudioCommand::Type::SetClip;
  command.channel = channel;
  command.clip = clip.get();
  Send(command);
  ChannelView& view = _channels[channel];
  view.clip = std::move(clip);
  view.playing = view.paused = false;
  view.position = 0;
  view.stateSequence = view.positionSequence = _sequence;
}

void AudioSystem::SetParams(AudioChannelId channel, const AudioChannelParams& params) {
  if (!Valid(channel)) return;
  AudioCommand command;
  command.type = AudioCommand::Type::SetParams;
  command.channel = channel;
  command.params = params;
  Send(command);
  _channels[channel].params = params;
}

void AudioSystem::Play(AudioChannelId channel) {
  if (!Valid(channel)) return;
  ChannelView& view = _channels[channel];
  const bool wasPlaying = IsPlaying(channel);
  const uint64_t position = Position(channel);
  AudioCommand command;
  command.type = AudioCommand::Type::Play;
  command.channel = channel;
  Send(command);
  if (!view.clip) return;
  // Both values were read before this view changes: a clip playing at frame 5000 restarts at 0,
  // one paused there goes on from 5000.
  view.position = wasPlaying ? 0 : position;
  view.playing = true;
  view.paused = false;
  view.stateSequence = view.positionSequence = _sequence;
}

void AudioSystem::Stop(AudioChannelId channel) {
  if (!Valid(channel)) return;
  AudioCommand command;
  command.type = AudioCommand::Type::Stop;
  command.channel = channel;
  Send(command);
  ChannelView& view = _channels[channel];
  view.playing = view.paused = false;
  view.position = 0;
  view.stateSequence = view.positionSequence = _sequence;
}

void AudioSystem::Pause(AudioChannelId channel) {
  if (!Valid(channel) || !IsPlaying(channel)) return;
  ChannelView& view = _channels[channel];
  view.position = Position(channel);
  AudioCommand command;
  command.type = AudioCommand::Type::Pause;
  command.channel = channel;
  Send(command);
  view.playing = false;
  view.paused = true;
  view.stateSequence = _sequence;
}

void AudioSystem::Resume(AudioChannelId channel) {
  if (!Valid(channel) || !IsPaused(channel)) return;
  ChannelView& view = _channels[channel];
  AudioCommand command;
  command.type = AudioCommand::Type::Resume;
  command.channel = channel;
  Send(command);
  view.playing = true;
  view.paused = false;
  view.stateSequence = _sequence;
}

void AudioSystem::PlayOneShot(AudioChannelId channel, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!Valid(channel) || !clip) return;
  // No channel view keeps a one-shot's clip, so Hold keeps it alive if the caller drops its own
  // reference.
  Hold(clip);
  AudioCommand command;
  command.type = AudioCommand::Type::PlayOneShot;
  command.channel = channel;
  command.clip = clip.get();
  command.value = volumeScale;
  Send(command);
}

bool AudioSystem::IsPlaying(AudioChannelId channel) const {
  if (!Valid(channel)) return false;
  const ChannelView& view = _channels[channel];
  // With Play sent as command 12 and a snapshot that has applied 11, the answer is the expected
  // state; once a snapshot reports 12, the mixer's own state counts.
  return view.stateSequence > _view.appliedSequence ? view.playing : _view.channels[channel].playing;
}

bool AudioSystem::IsPaused(AudioChannelId channel) const {
  if (!Valid(channel)) return false;
  const ChannelView& view = _channels[channel];
  return view.stateSequence > _view.appliedSequence ? view.paused : _view.channels[channel].paused;
}

uint64_t AudioSystem::Position(AudioChannelId channel) const {
  if (!Valid(channel)) return 0;
  const ChannelView& view = _channels[channel];
  return view.positionSequence > _view.appliedSequence ? view.position : _view.channels[channel].position;
}

void AudioSystem::SetPosition(AudioChannelId channel, uint64_t frames) {
  if (!Valid(channel)) return;
  ChannelView& view = _channels[channel];
  AudioCommand command;
  command.type = AudioCommand::Type::SetPosition;
  command.channel = channel;
  command.position = frames;
  // The clock of the snapshot this thread has been reading travels along, so the mixer can tell
  // which moment `frames` refers to.
  command.observedClock = _view.clock;
  Send(command);
  // The same rule the mixer applies: a loop wraps, anything else stops at its last frame.
  if (view.clip && frames >= view.clip->Frames()) {
    // With a clip of 1000 frames, a request for 2300 lands at 300 in a loop and at 999 otherwise.
    frames = view.params.loop ? frames % view.clip->Frames() : view.clip->Frames() - 1;
  }
  view.position = frames;
  view.positionSequence = _sequence;
}

void AudioSystem::SetBusGain(AudioBus bus, float gain) {
  _busGain[static_cast<std::size_t>(bus)] = std::max(0.0f, gain);
  AudioCommand command;
  command.type = AudioCommand::Type::SetBusGain;
  command.bus = bus;
  command.value = _busGain[static_cast<std::size_t>(bus)];
  Send(command);
}

void AudioSystem::SetMasterVolume(float volume) {
  _master = std::max(0.0f, volume);
  AudioCommand command;
  command.type = AudioCommand::Type::SetMasterVolume;
  command.value = _master;
  Send(command);
}

void AudioSystem::SetListenerPaused(bool paused) {
  _listenerPaused = paused;
  AudioCommand command;
  command.type = AudioCommand::Type::SetListenerPaused;
  command.flag = paused;
  Send(command);
}

void AudioSystem::SetApplicationPaused(bool paused) {
  // Goes straight to the device instead of through the queue, so it takes no sequence number and
  // does nothing before Open.
  if (_device) _device->SetPaused(paused);
}

void AudioSystem::Update(double realSeconds) {
  if (!_mixer) return;
  // Waiting requests go in before Advance, because a pulled device mixes inside that call, and the
  // snapshot is read after it so that this frame sees the result.
  Flush();
  _device->Advance(realSeconds);
  _view = _mixer->Snapshots().Read();
  if (_view.droppedVoices != _droppedLogged) {
    // The dropped count is a running total: 7 now with 5 already logged reports 2.
    log::Debug("Audio: " + std::to_string(_view.droppedVoices - _droppedLogged) +
               " voice(s) dropped for the voice limit");
    _droppedLogged = _view.droppedVoices;
  }
  // A clip may go once no command that names it is still queued and no voice reads it.
  std::erase_if(_held, [this](const Held& held) {
    return held.sequence <= _view.appliedSequence && held.clip->VoiceUses().load(std::memory_order_acquire) == 0;
  });
  DrainRecording();
}

bool AudioSystem::StartRecording(const std::filesystem::path& file) {
  if (!_mixer || IsRecording()) return false;
  if (!_recording.Open(file, _sampleRate, 2, WavSampleFormat::Float32)) {
    log::Error("Audio: cannot record to '" + file.string() + "'");
    return false;
  }
  // Two floats per frame: at 48000 Hz the ring holds 4 * 48000 * 2 = 384000 samples.
  _tap = std::make_unique<AudioTap>(RECORDING_RING_SECONDS * static_cast<std::size_t>(_sampleRate) * 2);
  _mixer->SetTap(_tap.get());
  log::Info("Audio: recording to '" + file.string() + "'");
  return true;
}

bool AudioSystem::StopRecording() {
  if (!IsRecording()) return false;
  // Detach first, then wait: after Synchronize no mix can still be writing to the tap, so the
  // drain gets the last samples and the tap can be freed.
  _mixer->SetTap(nullptr);
  _device->Synchronize();
  DrainRecording();
  _tap.reset();
  if (!_recording.Close()) {
    log::Error("Audio: the recording could not be written");
    return false;
  }
  return true;
}

void AudioSystem::Send(AudioCommand command) {
  command.sequence = ++_sequence;
  Flush();
  // The queue is large for any frame's worth of requests; if it ever fills, the rest wait
  // here, in order, for the next mix: nothing is lost and nothing overtakes.
  if (!_mixer || !_overflow.empty() || !_mixer->Commands().Push(command)) {
    if (_mixer && !_overflowLogged) {
      log::Warning("Audio: command queue full; holding requests for the next mix");
      _overflowLogged = true;
    }
    _overflow.push_back(command);
  }
}

void AudioSystem::Flush() {
  if (!_mixer) return;
  while (!_overflow.empty() && _mixer->Commands().Push(_overflow.front())) _overflow.pop_front();
}

void AudioSystem::Hold(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return;
  for (Held& held : _held) {
    if (held.clip == clip) {
      // The same clip keeps one entry whose number moves up to the newest command, so an earlier
      // command being applied does not release it.
      held.sequence = _sequence + 1;
      return;
    }
  }
  _held.push_back({clip, _sequence + 1});
}

void AudioSystem::DrainRecording() {
  if (!_tap) return;
  _tap->Drain(_recordBuffer);
  if (!_recordBuffer.empty()) _recording.Append(_recordBuffer);
  _recordBuffer.clear();
  if (_tap->Dropped() > 0 && !_overflowLogged) {
    log::Warning("Audio: the recording lost sound (the game stalled)");
    _overflowLogged = true;
  }
}

bool AudioSystem::Valid(AudioChannelId channel) const {
  // The range test comes first because it guards the index. ReleaseChannel clears `used`, so calls
  // with a released id do nothing.
  return channel < MAX_AUDIO_CHANNELS && _channels[channel].used;
}

}  // namespace engine

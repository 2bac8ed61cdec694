/*
 * Mixes playing channels and transient voices into one stereo buffer. Render first empties the
 * command queue through Apply, then adds the voices, clamps the sum, copies it to the tap and
 * publishes a snapshot. A voice that is cut gets copied by FadeOut into a transient slot, which
 * frees the channel to restart or move at once while the old sound ramps to zero. A channel's clip
 * and a transient in use each hold one count in the clip's VoiceUses, which must be given back
 * exactly once.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Advance per output frame in 32.32 fixed point: pitch 1.5 gives one and a half times
// POSITION_ONE. A pitch of zero or below gives 0, which holds the voice in place.
uint64_t StepFor(float pitch) {
  return pitch > 0.0f ? static_cast<uint64_t>(std::llround(static_cast<double>(pitch) * POSITION_ONE)) : 0;
}

// Four-point cubic through the samples around the read position; at t = 0 it returns
// the sample itself, so pitch 1 plays the clip bit for bit.
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
  // The slope at x0 is half the difference of its neighbours. At t = 1 the terms add up to x1, so
  // one segment meets the next without a step.
  const float c1 = 0.5f * (x1 - xm1);
  const float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
  const float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
  return ((c3 * t + c2) * t + c1) * t + x0;
}

}  // namespace

Mixer::Mixer(int sampleRate, int voiceLimit) : _sampleRate(sampleRate), _voiceLimit(voiceLimit) {}

void Mixer::Render(float* out, int frames) {
  while (const std::optional<AudioCommand> command = _commands.Pop()) {
    Apply(*command);
    _applied = command->sequence;
  }
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
  // Under a listener pause commands still apply, but voices and clock stand still and the buffer
  // stays silent.
  if (!_listenerPaused) {
    bool mixed = false;
    for (Channel& channel : _channels) {
      if (channel.state != State::Playing || channel.clip == nullptr) continue;
      mixed = true;
      // The target is worked out anew for each mix, so changes to volume, mute, bus or master
      // reach voices already playing, by way of the ramp.
      SetTarget(channel.voice, TargetGain(channel.params));
      if (!MixVoice(channel.voice, out, frames, StepFor(channel.params.pitch), channel.params.loop)) {
        channel.state = State::Stopped;
        channel.voice.position = 0;
      }
    }
    for (Transient& transient : _transients) {
      if (transient.channel < 0) continue;
      mixed = true;
      // A one-shot keeps following its channel's current gain and pitch, while its own scale stays
      // as given at the start.
      const AudioChannelParams& params = _channels[static_cast<std::size_t>(transient.channel)].params;
      SetTarget(transient.voice, transient.fading ? 0.0f : TargetGain(params) * transient.scale);
      const bool alive = MixVoice(transient.voice, out, frames, StepFor(params.pitch), transient.loop);
      // A tail is done when its ramp has run out. In a buffer longer than the ramp the remaining
      // frames are mixed at gain zero.
      const bool faded = transient.fading && transient.voice.rampLeft == 0;
      if (!alive || faded) Release(transient);
    }
    _clock += static_cast<uint64_t>(frames);
    // Silence needs no limiting; most frames of a quiet scene mix no voice at all.
    if (mixed) {
      for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
  }
  // The tap gets the clamped mix, and also the silence of a listener pause, so a recording keeps
  // pace with the output.
  if (AudioTap* tap = _tap.load(std::memory_order_acquire)) {
    tap->Write(out, 2 * static_cast<std::size_t>(frames));
  }
  Publish();
}

void Mixer::Apply(const AudioCommand& c) {
  using Type = AudioCommand::Type;
  if (c.type == Type::SetBusGain) {
    _busGain[static_cast<std::size_t>(c.bus)] = std::max(0.0f, c.value);
    return;
  }
  if (c.type == Type::SetMasterVolume) {
    _master = std::max(0.0f, c.value);
    return;
  }
  if (c.type == Type::SetListenerPaused) {
    _listenerPaused = c.flag;
    return;
  }
  if (c.channel >= MAX_AUDIO_CHANNELS) return;
  Channel& channel = _channels[c.channel];
  switch (c.type) {
    case Type::SetClip:
      // Must come before the clip changes: the fade copies the old clip and position, which
      // SetChannelClip then resets. One-shots of the channel play on.
      Stop(channel, c.channel, false);
      SetChannelClip(channel, c.clip);
      break;
    case Type::SetParams: channel.params = c.params; break;
    case Type::Play: Play(channel, c.channel); break;
    case Type::Stop: Stop(channel, c.channel, true); break;
    case Type::Pause:
      if (channel.state == State::Playing) {
        // The tail is a copy, so the channel's own position stays where the pause fell and Resume
        // continues from there.
        FadeOut(channel.voice, c.channel, channel.params.loop);
        channel.state = State::Paused;
      }
      break;
    case Type::Resume:
      if (channel.state == State::Paused) {
        channel.state = State::Playing;
        // Starting from zero makes the next Render see a changed target and ramp the sound in.
        channel.voice.gain = channel.voice.target = 0.0f;
        channel.voice.rampLeft = 0;
      }
      break;
    case Type::SetPosition: SetPosition(channel, c.position, c.observedClock); break;
    case Type::PlayOneShot: PlayOneShot(c.channel, c.clip, c.value); break;
    case Type::StopChannel:
      Stop(channel, c.channel, true);
      SetChannelClip(channel, nullptr);
      // Reset only after Stop, which still needs the old loop flag for the tail.
      channel.params = {};
      break;
    default: break;
  }
}

void Mixer::Play(Channel& channel, AudioChannelId id) {
  if (channel.clip == nullptr) return;
  Voice& voice = channel.voice;
  if (channel.state == State::Playing) {
    FadeOut(voice, id, channel.params.loop);
    voice.position = 0;
  }
  // From the clip's start the sound begins as written; from anywhere else it fades in.
  voice.gain = voice.target = voice.position == 0 ? TargetGain(channel.params) : 0.0f;
  voice.rampLeft = 0;
  // A restart takes a new order too, so it counts as the newest voice when the limit picks one to
  // drop.
  voice.order = ++_order;
  channel.state = State::Playing;
  EnforceVoiceLimit();
}

void Mixer::Stop(Channel& channel, AudioChannelId id, bool withOneShots) {
  // Fades before the rewind, because the tail has to go on from the current position.
  if (channel.state == State::Playing) FadeOut(channel.voice, id, channel.params.loop);
  channel.state = State::Stopped;
  channel.voice.position = 0;
  if (!withOneShots) return;
  for (Transient& transient : _transients) {
    if (transient.channel == id && !transient.fading) {
      transient.fading = true;
      SetTarget(transient.voice, 0.0f);
    }
  }
}

void Mixer::SetPosition(Channel& channel, uint64_t frames, uint64_t observedClock) {
  uint64_t target = frames << POSITION_FRACTION_BITS;
  const bool playing = channel.state == State::Playing;
  // The main thread saw the position as it was at `observedClock`; a playing channel
  // has moved on since, and so must the value it was given. Copying one source's
  // position to another every frame therefore changes nothing while they are in step.
  if (playing && _clock > observedClock) target += (_clock - observedClock) * StepFor(channel.params.pitch);
  if (channel.clip != nullptr) {
    const uint64_t end = channel.clip->Frames() << POSITION_FRACTION_BITS;
    // In a clip of 1000 frames, a request for 1300 becomes 300 when looping and otherwise the last
    // frame, 999.
    if (target >= end) target = channel.params.loop ? target % end : end - POSITION_ONE;
  }
  Voice& voice = channel.voice;
  if (!playing) {
    voice.position = target;
    return;
  }
  // Only whole frames are compared, so a difference within the same frame leaves the voice and its
  // fraction untouched.
  if ((target >> POSITION_FRACTION_BITS) == (voice.position >> POSITION_FRACTION_BITS)) return;
  // A real jump: the old place fades out while the new one fades in.
  const AudioChannelId id = static_cast<AudioChannelId>(&channel - _channels.data());
  FadeOut(voice, id, channel.params.loop);
  voice.position = target;
  voice.gain = voice.target = 0.0f;
  voice.rampLeft = 0;
}

void Mixer::PlayOneShot(AudioChannelId id, const AudioClip* clip, float scale) {
  if (clip == nullptr) return;
  Transient* transient = FreeTransient();
  if (transient == nullptr) {
    ++_dropped;
    return;
  }
  const float gain = TargetGain(_channels[id].params) * std::max(0.0f, scale);
  // Gain and target start out equal, so a one-shot begins at full level without a ramp and keeps
  // its attack.
  transient->voice = Voice{clip, 0, gain, gain, 0.0f, 0, ++_order};
  transient->channel = id;
  transient->scale = std::max(0.0f, scale);
  transient->loop = false;
  transient->fading = false;
  clip->VoiceUses().fetch_add(1, std::memory_order_acq_rel);
  EnforceVoiceLimit();
}

void Mixer::FadeOut(const Voice& voice, int channel, bool loop) {
  // A voice that is silent and staying so has nothing to fade and would only take up a slot.
  if (voice.clip == nullptr || (voice.gain == 0.0f && voice.target == 0.0f)) return;
  Transient* transient = FreeTransient();
  // With every transient busy the voice is cut; rare enough to accept a click.
  if (transient == nullptr) return;
  transient->voice = voice;
  // Makes the fade start from the gain heard now. A voice already heading for zero would otherwise
  // match the new target, and SetTarget would return without starting a full ramp.
  transient->voice.target = voice.gain;
  SetTarget(transient->voice, 0.0f);
  transient->channel = channel;
  transient->scale = 1.0f;
  transient->loop = loop;
  transient->fading = true;
  // The tail holds its own count, as it may outlast the channel's use of the clip.
  voice.clip->VoiceUses().fetch_add(1, std::memory_order_acq_rel);
}

Mixer::Transient* Mixer::FreeTransient() {
  for (Transient& transient : _transients) {
    if (transient.channel < 0) return &transient;
  }
  return nullptr;
}

void Mixer::Release(Transient& transient) {
  if (transient.voice.clip != nullptr) {
    transient.voice.clip->VoiceUses().fetch_sub(1, std::memory_order_acq_rel);
  }
  // The default channel of -1 marks the slot free, so the count has to be given back before this.
  transient = Transient{};
}

void Mixer::SetChannelClip(Channel& channel, const AudioClip* clip) {
  if (channel.clip != nullptr) channel.clip->VoiceUses().fetch_sub(1, std::memory_order_acq_rel);
  channel.clip = clip;
  channel.voice = Voice{};
  channel.voice.clip = clip;
  if (clip != nullptr) clip->VoiceUses().fetch_add(1, std::memory_order_acq_rel);
}

void Mixer::EnforceVoiceLimit() {
  // Each pass drops one voice. A stopped channel or a fading transient is not counted in the next
  // pass, so the loop comes to an end.
  for (;;) {
    int audible = 0;
    int worstPriority = -1;
    uint64_t worstOrder = 0;
    Channel* worstChannel = nullptr;
    Transient* worstTransient = nullptr;
    const auto consider = [&](int priority, uint64_t order, Channel* channel, Transient* transient) {
      ++audible;
      // A larger number matters less, and on a tie the lower order, the older voice, goes. Of
      // priority 128 with order 5, 200 with order 9 and 200 with order 7, the last is dropped.
      if (priority > worstPriority || (priority == worstPriority && order < worstOrder)) {
        worstPriority = priority;
        worstOrder = order;
        worstChannel = channel;
        worstTransient = transient;
      }
    };
    for (Channel& channel : _channels) {
      if (channel.state == State::Playing) consider(channel.params.priority, channel.voice.order, &channel, nullptr);
    }
    for (Transient& transient : _transients) {
      if (transient.channel >= 0 && !transient.fading) {
        const int priority = _channels[static_cast<std::size_t>(transient.channel)].params.priority;
        consider(priority, transient.voice.order, nullptr, &transient);
      }
    }
    if (audible <= _voiceLimit) return;
    ++_dropped;
    if (worstChannel != nullptr) {
      // The channel's one-shots stay, since they are counted and judged as voices of their own.
      Stop(*worstChannel, static_cast<AudioChannelId>(worstChannel - _channels.data()), false);
    } else {
      worstTransient->fading = true;
      SetTarget(worstTransient->voice, 0.0f);
    }
  }
}

float Mixer::TargetGain(const AudioChannelParams& params) const {
  // Mute is only a gain of zero: the voice keeps advancing, so unmuting finds it where it would
  // have been.
  if (params.mute) return 0.0f;
  return std::max(0.0f, params.volume) * _busGain[static_cast<std::size_t>(params.bus)] * _master;
}

void Mixer::SetTarget(Voice& voice, float target) {
  // Returning early keeps a ramp in progress from being restarted by each Render.
  if (target == voice.target) return;
  voice.target = target;
  voice.rampLeft = DECLICK_FRAMES;
  // From gain 0.5 to 0 over 64 frames, each frame takes off 0.0078125.
  voice.ramp = (target - voice.gain) / DECLICK_FRAMES;
}

bool Mixer::MixVoice(Voice& voice, float* out, int frames, uint64_t step, bool loop) {
  const float* data = voice.clip->Data();
  const uint64_t length = voice.clip->Frames();
  const uint64_t end = length << POSITION_FRACTION_BITS;
  const auto sample = [&](int64_t frame, int side) {
    const auto count = static_cast<int64_t>(length);
    if (frame < 0 || frame >= count) {
      if (!loop) return 0.0f;
      // The double modulo also handles negative frames: in a loop of 1000, frame -1 reads 999 and
      // frame 1001 reads 1.
      frame = ((frame % count) + count) % count;
    }
    return data[2 * frame + side];
  };
  for (int i = 0; i < frames; ++i) {
    if (voice.position >= end) {
      if (!loop) return false;
      // The remainder keeps the overshoot and its fraction, so a loop stays in time at any pitch.
      voice.position %= end;
    }
    const uint64_t index = voice.position >> POSITION_FRACTION_BITS;
    // The cast keeps the low 32 bits, which are exactly the fraction.
    const auto fraction = static_cast<uint32_t>(voice.position);
    float left;
    float right;
    if (fraction == 0) {
      left = data[2 * index];
      right = data[2 * index + 1];
    } else {
      const float t = static_cast<float>(fraction) * (1.0f / static_cast<float>(POSITION_ONE));
      // The direct path needs all four frames, index - 1 to index + 2, inside the clip; near the
      // edges sample() supplies silence or wraps.
      if (index >= 1 && index + 2 < length) {
        const float* p = data + 2 * (index - 1);
        left = Hermite(p[0], p[2], p[4], p[6], t);
        right = Hermite(p[1], p[3], p[5], p[7], t);
      } else {
        const auto k = static_cast<int64_t>(index);
        left = Hermite(sample(k - 1, 0), sample(k, 0), sample(k + 1, 0), sample(k + 2, 0), t);
        right = Hermite(sample(k - 1, 1), sample(k, 1), sample(k + 1, 1), sample(k + 2, 1), t);
      }
    }
    if (voice.rampLeft > 0) {
      // The last step assigns the target itself, so rounding leaves no residue and FadeOut's test
      // for exact zero works.
      voice.gain = --voice.rampLeft == 0 ? voice.target : voice.gain + voice.ramp;
    }
    out[2 * i] += left * voice.gain;
    out[2 * i + 1] += right * voice.gain;
    voice.position += step;
  }
  return loop || voice.position < end;
}

void Mixer::Publish() {
  // The back copy may hold an older snapshot, so each field is written again before publishing.
  AudioSnapshot& snapshot = _snapshots.Back();
  snapshot.clock = _clock;
  snapshot.appliedSequence = _applied;
  snapshot.droppedVoices = _dropped;
  for (std::size_t i = 0; i < MAX_AUDIO_CHANNELS; ++i) {
    const Channel& channel = _channels[i];
    snapshot.channels[i] = {channel.voice.position >> POSITION_FRACTION_BITS, channel.state == State::Playing,
                            channel.state == State::Paused};
  }
  _snapshots.Publish();
}

}  // namespace engine

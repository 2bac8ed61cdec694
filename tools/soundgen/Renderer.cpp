/*
 * Turns a recipe into one finished stereo clip. Each track is rendered dry, note by note, then
 * summed into a dry mix and, where its options ask for it, into a reverb and a delay send. The
 * order after that matters: the buffers are lengthened for the tails, the echoes are computed
 * before the reverb because they feed it, and a loop is folded or a one-shot trimmed before
 * loudness is set. Random variation is seeded from the recipe's seed and the track's name, so
 * reordering tracks does not change it.
 */
#include "tools/soundgen/Renderer.h"

#include "engine/audio/Loudness.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instrument.h"
#include "tools/soundgen/Random.h"

#include <cmath>
#include <map>
#include <memory>
#include <span>

namespace soundgen {
namespace {

// Gives the same value in every run, which std::hash does not promise, so a track keeps its random
// variation. The cast stops bytes above 127 from sign-extending into the high bits where char is
// signed.
uint64_t Hash(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (char c : text) {
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return h;
}

// Mixes on top of what the target already holds, growing it with silence first, so overlapping
// notes add up and may arrive in any order.
void AddInto(std::vector<float>& target, const std::vector<float>& source, size_t at, double gain) {
  if (target.size() < at + source.size()) {
    target.resize(at + source.size(), 0.0f);
  }
  for (size_t i = 0; i < source.size(); ++i) {
    target[at + i] += static_cast<float>(source[i] * gain);
  }
}

// Only lengthens; a buffer that is already longer keeps its tail.
void Grow(Stereo& s, size_t frames) {
  if (s.Frames() < frames) {
    s.Resize(frames);
  }
}

// Each call starts with a fresh filter, so the two channels must be filtered separately and no
// state leaks from one into the other.
void Filter(std::vector<float>& channel, double hz, FilterMode mode) {
  Svf f;
  f.Set(hz, 0.707);
  for (float& x : channel) {
    x = static_cast<float>(Pick(f.Process(x), mode));
  }
}

/// Renders one track dry, before its gain and pan.
Stereo RenderTrack(const Recipe& recipe, const Track& track, const Instrument& instrument,
                   int64_t loopFrames) {
  const Params& o = track.options;
  o.Check({"gain", "pan", "reverb", "delay", "lowpass", "highpass", "spread", "humanize",
           "humanizevel", "gate", "roll", "transpose", "velocity", "offset"});
  const double spread = o.Number("spread", 0);
  const double humanize = o.Number("humanize", 0) / 1000.0;
  const double humanizeVelocity = o.Number("humanizevel", 0);
  const double gate = o.Number("gate", 1.0);
  const double roll = o.Number("roll", 0) / 1000.0;
  const double transpose = o.Number("transpose", 0);
  const double velocityScale = o.Number("velocity", 1.0);
  // Shifts the whole track, for an echo of another track that keeps its bar lines.
  const double offsetBeats = o.Number("offset", 0);
  // Depends on the name rather than the position, so two tracks with the same name share a seed.
  const uint64_t trackSeed = Random::Mix(recipe.seed, Hash(track.name));
  Random random(trackSeed);

  Stereo out;
  std::vector<float> left, right;
  for (const NoteEvent& e : track.notes) {
    // Roll delays each chord note by its index: beat 2 at 0.5 s per beat with a 20 ms roll puts
    // chord index 3 at 1.0 + 0.06 = 1.06 s.
    double seconds = (e.startBeat + offsetBeats) * recipe.BeatSeconds() + roll * e.chordIndex;
    // A note exactly at the start, or a pickup before it, is left unshifted.
    if (humanize > 0 && seconds > 0) {
      seconds += humanize * random.Noise();
    }
    int64_t frame = std::llround(seconds * SAMPLE_RATE);
    // C++ keeps the sign in %, hence the second step: with a loop of 96000 frames, frame -4800
    // stays -4800, becomes 91200 after the addition, and the last % leaves it there.
    if (loopFrames > 0) {
      // A pickup before the loop's start sounds at the end of the previous round.
      frame = ((frame % loopFrames) + loopFrames) % loopFrames;
    } else {
      frame = std::max<int64_t>(frame, 0);
    }
    NoteContext note;
    note.frequency = MidiToHz(e.pitch + transpose);
    note.endFrequency = MidiToHz(e.endPitch + transpose);
    note.velocity = std::clamp(e.velocity * velocityScale * (1.0 + humanizeVelocity * random.Noise()), 0.0, 1.0);
    note.gateFrames = std::llround(e.durationBeats * recipe.BeatSeconds() * gate * SAMPLE_RATE);
    // The seed comes from the note's index, not from the running generator, so turning humanize on
    // or off does not alter the random detail inside a note.
    note.seed = Random::Mix(trackSeed, static_cast<uint64_t>(e.index) + 1);
    note.index = e.index;
    instrument.Render(note, left, right);
    double panL = 1, panR = 1;
    // Places notes by written pitch, before transpose: with spread 0.5, pitch 72 lands at 0.5 * 12
    // / 24 = 0.25 and pitch 60 in the centre.
    PanGains(std::clamp(spread * (e.pitch - 60.0) / 24.0, -1.0, 1.0), panL, panR);
    AddInto(out.left, left, static_cast<size_t>(frame), panL);
    AddInto(out.right, right, static_cast<size_t>(frame), panR);
    // An instrument may return channels of different lengths; the shorter is padded so that both
    // can be indexed by one frame count.
    out.Resize(std::max(out.left.size(), out.right.size()));
  }
  if (o.Has("highpass")) {
    Filter(out.left, o.Number("highpass", 20), FilterMode::High);
    Filter(out.right, o.Number("highpass", 20), FilterMode::High);
  }
  if (o.Has("lowpass")) {
    Filter(out.left, o.Number("lowpass", 20000), FilterMode::Low);
    Filter(out.right, o.Number("lowpass", 20000), FilterMode::Low);
  }
  return out;
}

void Accumulate(Stereo& target, const Stereo& source, double gainL, double gainR) {
  Grow(target, source.Frames());
  AddInto(target.left, source.left, 0, gainL);
  AddInto(target.right, source.right, 0, gainR);
}

void Scale(Stereo& s, double gain) {
  for (size_t i = 0; i < s.Frames(); ++i) {
    s.left[i] = static_cast<float>(s.left[i] * gain);
    s.right[i] = static_cast<float>(s.right[i] * gain);
  }
}

std::vector<float> Interleave(const Stereo& s) {
  std::vector<float> out(s.Frames() * 2);
  for (size_t i = 0; i < s.Frames(); ++i) {
    out[2 * i] = s.left[i];
    out[2 * i + 1] = s.right[i];
  }
  return out;
}

// Returns the largest absolute sample of either channel as a linear value, 0 for an empty clip.
double Peak(const Stereo& s) {
  float peak = 0;
  for (size_t i = 0; i < s.Frames(); ++i) {
    peak = std::max({peak, std::fabs(s.left[i]), std::fabs(s.right[i])});
  }
  return peak;
}

/// Cuts an effect after its last audible sample and fades its edges.
void Trim(Stereo& s, double lengthSeconds) {
  size_t frames = s.Frames();
  // A given length is exact: longer audio is cut and shorter audio is padded with silence.
  if (lengthSeconds > 0) {
    frames = static_cast<size_t>(std::llround(lengthSeconds * SAMPLE_RATE));
  } else {
    // The threshold follows the clip's own peak: -66 dB is a factor of about 0.0005, so a peak of
    // 0.8 gives 0.0004. In a silent clip it is 0, the strict comparison fails at once and nothing
    // is cut.
    const float threshold = static_cast<float>(Peak(s) * DbToGain(-66));
    while (frames > 0 && std::fabs(s.left[frames - 1]) < threshold &&
           std::fabs(s.right[frames - 1]) < threshold) {
      --frames;
    }
    // Keeps 10 ms past the last audible sample, so the fade-out below falls on the quiet part.
    frames = std::min(s.Frames(), frames + static_cast<size_t>(0.01 * SAMPLE_RATE));
  }
  s.Resize(frames);
  const size_t fadeOut = std::min(frames, static_cast<size_t>(0.01 * SAMPLE_RATE));
  for (size_t i = 0; i < fadeOut; ++i) {
    // Counts back from the end, so the last sample is multiplied by 0 and the clip cannot end on a
    // step.
    const double g = static_cast<double>(i) / fadeOut;
    s.left[frames - 1 - i] = static_cast<float>(s.left[frames - 1 - i] * g);
    s.right[frames - 1 - i] = static_cast<float>(s.right[frames - 1 - i] * g);
  }
  const size_t fadeIn = std::min<size_t>(frames, 32);
  for (size_t i = 0; i < fadeIn; ++i) {
    const double g = static_cast<double>(i) / fadeIn;
    s.left[i] = static_cast<float>(s.left[i] * g);
    s.right[i] = static_cast<float>(s.right[i] * g);
  }
}

} // namespace

Rendering Render(const Recipe& recipe) {
  std::map<std::string, std::unique_ptr<Instrument>, std::less<>> instruments;
  for (const InstrumentDef& def : recipe.instruments) {
    // A later definition with the same name replaces the earlier one.
    instruments[def.name] = MakeInstrument(def);
  }
  const int64_t loopFrames =
      recipe.loop ? std::llround(recipe.lengthSeconds * SAMPLE_RATE) : 0;

  Stereo dry, reverbSend, delaySend;
  for (const Track& track : recipe.tracks) {
    Stereo rendered = RenderTrack(recipe, track, *instruments.at(track.instrument), loopFrames);
    const Params& o = track.options;
    const double gain = DbToGain(o.Number("gain", 0));
    double panL = 1, panR = 1;
    PanGains(o.Number("pan", 0), panL, panR);
    Accumulate(dry, rendered, gain * panL, gain * panR);
    // The send is taken after gain and pan, so turning a track down lowers its reverb and echoes
    // with it.
    if (const double send = o.Number("reverb", 0); send > 0) {
      Accumulate(reverbSend, rendered, send * gain * panL, send * gain * panR);
    }
    if (const double send = o.Number("delay", 0); send > 0) {
      Accumulate(delaySend, rendered, send * gain * panL, send * gain * panR);
    }
  }

  // Room for the echoes and the reverb to ring out before the loop folds them back.
  size_t frames = dry.Frames();
  std::unique_ptr<Delay> delay;
  std::unique_ptr<Reverb> reverb;
  if (recipe.hasDelay && delaySend.Frames() > 0) {
    delay = std::make_unique<Delay>(recipe.delay, recipe.BeatSeconds());
    // Both tails are added rather than the longer one taken, since the last echo still has to ring
    // out in the reverb.
    frames += static_cast<size_t>(delay->TailSeconds() * SAMPLE_RATE);
  }
  if (recipe.hasReverb) {
    reverb = std::make_unique<Reverb>(recipe.reverb);
    frames += static_cast<size_t>(reverb->TailSeconds() * SAMPLE_RATE);
  }
  if (loopFrames > 0) {
    frames = std::max(frames, static_cast<size_t>(loopFrames));
  }
  // The reverb returns as many frames as it is given, so the sends must be padded to full length
  // before processing.
  Grow(dry, frames);
  Grow(reverbSend, frames);
  Grow(delaySend, frames);
  if (delay) {
    const Stereo echoes = delay->Process(delaySend);
    Accumulate(dry, echoes, 1, 1);
    Accumulate(reverbSend, echoes, delay->ReverbSend(), delay->ReverbSend());
  }
  if (reverb) {
    Accumulate(dry, reverb->Process(reverbSend), 1, 1);
  }
  // Removes any constant offset, which would use up headroom below the ceiling.
  Filter(dry.left, 22, FilterMode::High);
  Filter(dry.right, 22, FilterMode::High);

  Stereo out;
  if (loopFrames > 0) {
    // The loop as heard on repeat: whatever rings past the end sounds again at the start.
    out.Resize(static_cast<size_t>(loopFrames));
    // Covers the whole mix, so a tail longer than the loop wraps several times. With 96000 loop
    // frames, frame 100000 is added to frame 4000.
    for (size_t i = 0; i < dry.Frames(); ++i) {
      out.left[i % loopFrames] += dry.left[i];
      out.right[i % loopFrames] += dry.right[i];
    }
  } else {
    out = std::move(dry);
    Trim(out, recipe.lengthSeconds);
  }

  // Loudness first, then the ceiling; the limiter costs a little loudness, so measure
  // again and correct, a few rounds at most.
  Rendering result;
  const double ceiling = DbToGain(recipe.ceilingDbfs);
  for (int round = 0; round < 4; ++round) {
    const std::vector<float> interleaved = Interleave(out);
    const double lufs = engine::IntegratedLoudness(interleaved, 2, SAMPLE_RATE);
    // Silence has no finite loudness, and no gain could bring it to the target.
    if (!std::isfinite(lufs)) {
      throw RecipeError(recipe.clipName + ": the recipe renders silence");
    }
    if (std::fabs(lufs - recipe.loudnessLufs) < 0.05 && Peak(out) <= ceiling) {
      break;
    }
    Scale(out, DbToGain(recipe.loudnessLufs - lufs));
    const double peak = Peak(out);
    if (peak > ceiling) {
      // Keeps the largest reduction of all rounds: a peak of 1.2 against a ceiling of 0.9 gives
      // about 2.5 dB.
      result.limitedDb = std::max(result.limitedDb, 20.0 * std::log10(peak / ceiling));
      // A hair below the ceiling, so the dither never lifts a sample over it.
      LimitPeaks(out, ceiling * 0.995, recipe.loop);
    }
  }
  // Measured afresh because the last round may have scaled or limited after its own measurement;
  // this must come before the audio is moved out.
  const std::vector<float> interleaved = Interleave(out);
  result.loudnessLufs = engine::IntegratedLoudness(interleaved, 2, SAMPLE_RATE);
  result.peakDbfs = engine::PeakDbfs(interleaved);
  result.audio = std::move(out);
  return result;
}

} // namespace soundgen

// Modal synthesis: a struck or rubbed body rings in a set of decaying modes, each a
// two-pole resonator. Harmonic modes with a little stretch make a piano string, a few
// fixed ratios a music-box tine or a wooden door, random ratios a shard of glass; a train
// of impulses instead of one strike makes a creak.
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instrument.h"
#include "tools/soundgen/Random.h"

#include <cmath>

namespace soundgen {
namespace {

// Renders one note at a time into a left and a right buffer. ReadSettings checks the recipe's
// words once, when the instrument is made; for a note, ModesFor turns them into ratios, amplitudes
// and decays, and Render gives each mode two resonators and runs them in blocks of 32 frames,
// adding noise and thump on top. Pitch bend, pulse rate and release change only from block to
// block. The running state lives in locals of Render and chance comes from the note's seed, so
// notes do not affect each other.
constexpr int BLOCK = 32;
// Decay and release times are given to -60 dB, as reverberation times are.
constexpr double T60 = 6.907755;

// Which fields count depends on modes: harmonic uses count, stretch, rolloff and position, ratios
// uses the three lists, and random uses count, lo and hi. The plain numbers have no defaults here,
// so ReadSettings must assign each of them.
struct ModalSettings {
  std::string modes;
  int count;
  std::vector<double> ratios, amps, decays;
  double lo, hi;
  double stretch, rolloff, position, felt;
  double decay, keytrack, tilt, release;
  double detuneCents, prompt, width;
  double noise, noiseDecay, noiseLow, noiseHigh;
  double thump, thumpHz, thumpDecay;
  double pitchDrop, dropTime;
  bool pulses;
  std::vector<double> rate;
  double jitter;
  double gain, velocityCurve, maxSeconds;
};

struct Mode {
  double ratio, amp, decay;
};

class Modal final : public Instrument {
public:
  explicit Modal(ModalSettings s) : _s(std::move(s)) {}

  void Render(const NoteContext& note, std::vector<float>& left,
              std::vector<float>& right) const override;

private:
  std::vector<Mode> ModesFor(const NoteContext& note, Random& random) const;

  ModalSettings _s;
};

std::vector<Mode> Modal::ModesFor(const NoteContext& note, Random& random) const {
  std::vector<Mode> modes;
  // keytrack 0 gives each pitch the same decay; at 1 the time halves with each octave up, so
  // 523.26 Hz rings half as long as 261.63 Hz.
  const double noteDecay = _s.decay * std::pow(261.63 / note.frequency, _s.keytrack);
  // Soft notes are darker: the felt filter closes as the velocity falls.
  const double feltHz = _s.felt * (0.25 + 0.75 * note.velocity);
  // Second-order low-pass curve: 0.71 at feltHz and 0.24 an octave above. With felt at 0 the
  // formula would silence each mode, so 0 means no filter.
  const auto feltGain = [&](double hz) {
    return _s.felt > 0 ? 1.0 / std::sqrt(1.0 + std::pow(hz / feltHz, 4.0)) : 1.0;
  };
  if (_s.modes == "harmonic") {
    for (int k = 1; k <= _s.count; ++k) {
      // Dividing by 1 + stretch keeps the first mode at exactly 1, so stretching sharpens the
      // overtones without detuning the note. With stretch 0.001, mode 10 lands at 10.48 instead of
      // 10.
      const double ratio = k * std::sqrt((1.0 + _s.stretch * k * k) / (1.0 + _s.stretch));
      double amp = std::pow(k, -_s.rolloff) * feltGain(ratio * note.frequency);
      // The strike point as a fraction of the string: modes with a node there stay silent, so 0.5
      // removes the even ones. At 0 the sine would remove them all, hence the test.
      if (_s.position > 0) {
        amp *= std::fabs(std::sin(std::numbers::pi * k * _s.position));
      }
      modes.push_back({ratio, amp, noteDecay / (1.0 + _s.tilt * (k - 1))});
    }
  } else if (_s.modes == "ratios") {
    for (size_t i = 0; i < _s.ratios.size(); ++i) {
      const double amp = i < _s.amps.size() ? _s.amps[i] : 1.0;
      const double decay = i < _s.decays.size() ? _s.decays[i] : 1.0;
      modes.push_back({_s.ratios[i], amp * feltGain(_s.ratios[i] * note.frequency),
                       noteDecay * decay});
    }
  } else {
    for (int k = 0; k < _s.count; ++k) {
      // Spreads ratios evenly over octaves, not over hertz: with lo 1 and hi 8 a draw of 0.5 gives
      // 2.83, the geometric middle.
      const double ratio = _s.lo * std::pow(_s.hi / _s.lo, random.Unit());
      modes.push_back({ratio, random.Range(0.3, 1.0) * feltGain(ratio * note.frequency),
                       noteDecay * std::pow(_s.lo / ratio, _s.tilt)});
    }
  }
  double total = 0;
  for (const Mode& m : modes) {
    total += m.amp;
  }
  for (Mode& m : modes) {
    // Makes the amplitudes sum to 1, so that the number of modes does not change the overall
    // level; a sum of 0 is left alone.
    m.amp /= total > 0 ? total : 1.0;
  }
  return modes;
}

void Modal::Render(const NoteContext& note, std::vector<float>& left,
                   std::vector<float>& right) const {
  // One generator serves the random modes, then the pulses and the noise. An added or reordered
  // draw changes everything drawn after it.
  Random random(note.seed);
  const std::vector<Mode> modes = ModesFor(note, random);
  const double level = _s.gain * std::pow(note.velocity, _s.velocityCurve);
  const int64_t maxFrames = static_cast<int64_t>(_s.maxSeconds * SAMPLE_RATE);
  left.assign(static_cast<size_t>(std::max<int64_t>(note.gateFrames, 1)), 0.0f);
  right.assign(left.size(), 0.0f);

  // Each mode is two slightly detuned strings; the second may die sooner (the prompt
  // sound of a piano), and they sit a little apart in the stereo field.
  struct Resonator {
    double ratio, amp, decay;
    double y1 = 0, y2 = 0, c1 = 0, c2 = 0, b = 0, r = 1;
    bool alive = true;
  };
  std::vector<Resonator> strings;
  const double detune = std::pow(2.0, _s.detuneCents / 1200.0);
  for (const Mode& m : modes) {
    // Modes above 21600 Hz are dropped: beyond half the sample rate, 24000 Hz, they would fold
    // back to wrong pitches.
    if (m.ratio * note.frequency * detune > 0.45 * SAMPLE_RATE) {
      continue;
    }
    // The order matters: the block loop sends even entries to one side and odd ones to the other,
    // so strings must be added in pairs. Half the amplitude each keeps the pair at the mode's
    // level.
    strings.push_back({m.ratio * detune, m.amp * 0.5, m.decay});
    strings.push_back({m.ratio / detune, m.amp * 0.5, m.decay * _s.prompt});
  }
  const double releaseR = std::exp(-T60 / (_s.release * SAMPLE_RATE));
  const double sweep = std::log(note.endFrequency / note.frequency);
  double evenL = 1, evenR = 1, oddL = 1, oddR = 1;
  PanGains(-_s.width, evenL, evenR);
  PanGains(_s.width, oddL, oddR);

  Svf noiseLow, noiseHigh;
  noiseLow.Set(_s.noiseLow, 0.7);
  noiseHigh.Set(_s.noiseHigh, 0.7);
  double noiseEnv = 1.0;
  // These two envelopes fall to 1/e in their decay time, not to -60 dB. The floor of 0.1 ms keeps
  // a decay of 0 from dividing by zero.
  const double noiseFall = std::exp(-1.0 / (std::max(_s.noiseDecay, 1e-4) * SAMPLE_RATE));
  const double thumpFall = std::exp(-1.0 / (std::max(_s.thumpDecay, 1e-4) * SAMPLE_RATE));
  double thumpEnv = _s.thump;
  double thumpPhase = 0;

  double nextPulse = 0;  // frames until the next impulse of a pulse train
  float excitation[BLOCK];
  for (int64_t start = 0; start < maxFrames; start += BLOCK) {
    const bool held = start < note.gateFrames;
    const double t = static_cast<double>(start) / SAMPLE_RATE;
    double bend = 1.0;
    if (note.gateFrames > 0) {
      // Glides by equal ratios, not equal hertz: from 220 to 174.6 Hz the middle of the gate is at
      // 196 Hz. After the gate the end pitch holds.
      bend = std::exp(sweep * std::min(1.0, static_cast<double>(start) / note.gateFrames));
    }
    if (_s.pitchDrop != 0) {
      // Starts pitchDrop semitones off and closes in on the note: a value of 12 begins at twice
      // the frequency and is down to 1.37 times after dropTime.
      bend *= 1.0 + (std::pow(2.0, _s.pitchDrop / 12.0) - 1.0) * std::exp(-t / _s.dropTime);
    }
    const bool gliding = bend != 1.0 || start == 0;

    // The excitation of this block: one strike at the start, or a jittered pulse train
    // whose rate moves from the first to the second value while the key is held.
    std::fill(std::begin(excitation), std::end(excitation), 0.0f);
    if (!_s.pulses) {
      if (start == 0) {
        excitation[0] = 1.0f;
      }
    } else if (held) {
      const double progress = static_cast<double>(start) / std::max<int64_t>(note.gateFrames, 1);
      const double hz = _s.rate[0] * std::pow(_s.rate[1] / _s.rate[0], progress);
      for (int i = 0; i < BLOCK; ++i) {
        // The counter starts at 0, so the first frame fires. Adding the interval instead of
        // assigning it carries the fraction of a frame over, which keeps rounding from shifting
        // the rate.
        if (--nextPulse <= 0) {
          excitation[i] = static_cast<float>(random.Range(0.4, 1.0));
          nextPulse += SAMPLE_RATE / hz * (1.0 + _s.jitter * random.Noise());
          noiseEnv = 1.0;
        }
      }
    }

    bool anyAlive = false;
    const size_t end = static_cast<size_t>(start + BLOCK);
    if (left.size() < end) {
      left.resize(end, 0.0f);
      right.resize(end, 0.0f);
    }
    // The two strings of a mode sit on either side; sum each side, then pan once.
    double sides[2][BLOCK] = {};
    for (size_t k = 0; k < strings.size(); ++k) {
      Resonator& s = strings[k];
      if (!s.alive) {
        continue;
      }
      const double w = 2.0 * std::numbers::pi * note.frequency * s.ratio * bend / SAMPLE_RATE;
      if (gliding) {
        s.r = std::exp(-T60 / (s.decay * SAMPLE_RATE));
        s.c1 = 2.0 * s.r * std::cos(w);
        s.c2 = -s.r * s.r;
        // The sine cancels the resonator's frequency-dependent gain, so an impulse of 1 rings at
        // about amp whatever the pitch.
        s.b = s.amp * std::sin(w);
      }
      // Release can only shorten a mode; one that already dies faster keeps its own decay. This
      // must follow the gliding branch, which sets the radius back to the held decay whenever it
      // runs.
      if (!held && s.r > releaseR) {
        s.r = releaseR;
        s.c1 = 2.0 * s.r * std::cos(w);
        s.c2 = -s.r * s.r;
      }
      double* side = sides[k % 2];
      double y1 = s.y1, y2 = s.y2;
      double peak = 0;
      for (int i = 0; i < BLOCK; ++i) {
        const double y = s.c1 * y1 + s.c2 * y2 + s.b * excitation[i];
        y2 = y1;
        y1 = y;
        side[i] += y;
        peak = std::max(peak, std::fabs(y));
      }
      s.y1 = y1;
      s.y2 = y2;
      // A mode is done once it is far below hearing and nothing excites it again.
      s.alive = (held && _s.pulses) || peak > 2e-6 || start < BLOCK * 4;
      anyAlive = anyAlive || s.alive;
    }
    for (int i = 0; i < BLOCK; ++i) {
      left[start + i] += static_cast<float>((sides[0][i] * evenL + sides[1][i] * oddL) * level);
      right[start + i] += static_cast<float>((sides[0][i] * evenR + sides[1][i] * oddR) * level);
    }

    // The felt (or knuckle) noise of the strike and the low thump of the body.
    for (int i = 0; i < BLOCK; ++i) {
      double extra = 0;
      if (_s.noise > 0 && noiseEnv > 1e-5) {
        const double n = noiseHigh.Process(noiseLow.Process(random.Noise()).low).high;
        extra += n * _s.noise * noiseEnv;
        noiseEnv *= noiseFall;
      }
      if (thumpEnv > 1e-5) {
        extra += std::sin(thumpPhase) * thumpEnv;
        thumpPhase += 2.0 * std::numbers::pi * _s.thumpHz * bend / SAMPLE_RATE;
        thumpEnv *= thumpFall;
      }
      left[start + i] += static_cast<float>(extra * level);
      right[start + i] += static_cast<float>(extra * level);
    }
    const bool excitersDone = noiseEnv <= 1e-5 && thumpEnv <= 1e-5;
    if (!held && !anyAlive && excitersDone) {
      break;
    }
  }
}

ModalSettings ReadSettings(const Params& p) {
  p.Check({"modes", "count", "ratios", "amps", "decays", "lo", "hi", "stretch", "rolloff",
           "position", "felt", "decay", "keytrack", "tilt", "release", "detune", "prompt", "width",
           "noise", "noisedecay", "noiselow", "noisehigh", "thump", "thumpfreq", "thumpdecay",
           "pitchdrop", "droptime", "excite", "rate", "jitter", "gain", "velcurve", "maxlength"});
  ModalSettings s;
  s.modes = p.Word("modes", "harmonic");
  if (s.modes != "harmonic" && s.modes != "ratios" && s.modes != "random") {
    throw RecipeError(p.where + ": modes is harmonic, ratios or random");
  }
  s.count = static_cast<int>(p.Number("count", 12));
  s.ratios = p.Numbers("ratios");
  s.amps = p.Numbers("amps");
  s.decays = p.Numbers("decays");
  if (s.modes == "ratios" && s.ratios.empty()) {
    throw RecipeError(p.where + ": modes=ratios needs ratios=...");
  }
  s.lo = p.Number("lo", 1.0);
  s.hi = p.Number("hi", 8.0);
  s.stretch = p.Number("stretch", 0.0);
  s.rolloff = p.Number("rolloff", 1.0);
  s.position = p.Number("position", 0.0);
  s.felt = p.Number("felt", 0.0);
  s.decay = p.Number("decay", 2.0);
  s.keytrack = p.Number("keytrack", 0.0);
  s.tilt = p.Number("tilt", 0.5);
  s.release = p.Number("release", 0.3);
  s.detuneCents = p.Number("detune", 0.0);
  s.prompt = p.Number("prompt", 1.0);
  s.width = p.Number("width", 0.0);
  s.noise = p.Number("noise", 0.0);
  s.noiseDecay = p.Number("noisedecay", 0.01);
  s.noiseLow = p.Number("noiselow", 4000);
  s.noiseHigh = p.Number("noisehigh", 40);
  s.thump = p.Number("thump", 0.0);
  s.thumpHz = p.Number("thumpfreq", 80);
  s.thumpDecay = p.Number("thumpdecay", 0.03);
  s.pitchDrop = p.Number("pitchdrop", 0.0);
  s.dropTime = p.Number("droptime", 0.05);
  const std::string excite = p.Word("excite", "strike");
  if (excite != "strike" && excite != "pulses") {
    throw RecipeError(p.where + ": excite is strike or pulses");
  }
  s.pulses = excite == "pulses";
  s.rate = p.Numbers("rate");
  if (s.pulses && (s.rate.size() != 2 || s.rate[0] <= 0 || s.rate[1] <= 0)) {
    throw RecipeError(p.where + ": excite=pulses needs rate=FROM,TO in Hz");
  }
  s.jitter = p.Number("jitter", 0.0);
  s.gain = p.Number("gain", 1.0);
  s.velocityCurve = p.Number("velcurve", 1.5);
  s.maxSeconds = p.Number("maxlength", 12.0);
  // Render divides by these times. A negative one would put a pole radius above 1, and the
  // resonator would grow instead of fading.
  if (s.decay <= 0 || s.release <= 0 || s.prompt <= 0) {
    throw RecipeError(p.where + ": decay, release and prompt must be positive");
  }
  return s;
}

} // namespace

std::unique_ptr<Instrument> MakeModal(const Params& params) {
  return std::make_unique<Modal>(ReadSettings(params));
}

} // namespace soundgen

// Subtractive synthesis: detuned oscillators or noise through a resonant filter, shaped
// by envelopes. Soft pads, low strings, the bass, wind, rain and the hum of a fridge.
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instrument.h"
#include "tools/soundgen/Random.h"

#include <cmath>

namespace soundgen {
namespace {

enum class Wave { Saw, Square, Triangle, Sine, Noise, Pink };

// Times are in seconds. The struct has no default values, so a new field must also be set in
// ReadSettings.
struct SynthSettings {
  Wave wave;
  int unison;
  double detuneCents, width, sub, noise;
  double attack, decay, sustain, release;
  bool powerCurve;
  double cutoff, q;
  FilterMode filter;
  double envAmount, filterAttack, filterDecay, keytrack;
  double vibratoCents, vibratoRate, vibratoDelay;
  double lfoOctaves, lfoRate;
  double tremolo, tremoloRate;
  double drive, gain, velocityCurve;
};

/// Pink noise from white by a fixed set of one-pole filters.
class Pink {
public:
  // Carries its filter state from call to call, so each voice needs its own instance to keep its
  // noise distinct from the others.
  double Next(Random& random) {
    const double white = random.Noise();
    b0 = 0.99765 * b0 + white * 0.0990460;
    b1 = 0.96300 * b1 + white * 0.2965164;
    b2 = 0.57000 * b2 + white * 1.0526913;
    return (b0 + b1 + b2 + white * 0.1848) * 0.25;
  }

private:
  double b0 = 0, b1 = 0, b2 = 0;
};

// Holds nothing but settings; all running state lives inside Render and starts from the note's
// seed, so notes can be rendered in any order.
class Synth final : public Instrument {
public:
  explicit Synth(SynthSettings s) : _s(s) {}

  void Render(const NoteContext& note, std::vector<float>& left,
              std::vector<float>& right) const override {
    Random random(note.seed);
    const int voices = std::max(1, _s.unison);
    std::vector<double> phase(static_cast<size_t>(voices));
    std::vector<double> detune(phase.size()), gainL(phase.size()), gainR(phase.size());
    std::vector<Pink> pinks(phase.size());
    for (int v = 0; v < voices; ++v) {
      // Random start phases keep unison voices from starting aligned and adding up to one sharp
      // peak.
      phase[v] = random.Unit();
      // Spaces the voices evenly from -1 to 1: three voices get -1, 0 and 1. A single voice is
      // handled apart to avoid dividing by zero.
      const double spread = voices == 1 ? 0.0 : 2.0 * v / (voices - 1) - 1.0;
      // Dividing by 2400 instead of 1200 makes the setting the full distance between the outer
      // voices: 20 cents puts them at -10 and +10.
      detune[v] = std::pow(2.0, spread * _s.detuneCents / 2400.0);
      PanGains(spread * _s.width, gainL[v], gainR[v]);
      gainL[v] /= voices;
      gainR[v] /= voices;
    }
    double subPhase = 0;
    Svf filterL, filterR;
    const double level = _s.gain * std::pow(note.velocity, _s.velocityCurve);
    // exp(-6.9) is about 0.001, so the level falls 60 dB in the release time. The 1 ms floor
    // avoids a division by zero.
    const double releaseFall = std::exp(-6.9 / (std::max(_s.release, 1e-3) * SAMPLE_RATE));
    const double decayFall = std::exp(-6.9 / (std::max(_s.decay, 1e-3) * SAMPLE_RATE));
    // The logarithm of the ratio makes the glide cover equal musical intervals in equal times;
    // both frequencies must be above zero.
    const double sweep = std::log(note.endFrequency / note.frequency);
    const double keyOctaves = std::log2(note.frequency / 261.63);
    const int64_t attackFrames = std::max<int64_t>(1, std::llround(_s.attack * SAMPLE_RATE));
    const int64_t releaseFrames = std::llround(_s.release * SAMPLE_RATE);
    // A power release reaches zero after exactly one release time. An exponential one normally
    // leaves the loop at the 1e-5 test, after about 1.7 release times from full level, so 12 is
    // only an upper bound.
    const int64_t limit = note.gateFrames + (_s.powerCurve ? releaseFrames : 12 * releaseFrames) + 1;

    left.assign(static_cast<size_t>(limit), 0.0f);
    right.assign(left.size(), 0.0f);
    double env = 0;
    double held = 0;  // envelope value while the key is down
    double releaseStart = 0;
    double hz = note.frequency;
    int64_t n = 0;
    for (; n < limit; ++n) {
      const double t = static_cast<double>(n) / SAMPLE_RATE;
      // Amplitude envelope.
      if (n < note.gateFrames) {
        if (n < attackFrames) {
          const double x = static_cast<double>(n) / attackFrames;
          // Both attack shapes start at 0 and approach 1, so the decay or hold that follows joins
          // without a jump.
          held = _s.powerCurve ? std::sin(x * std::numbers::pi / 2)
                               : 0.5 - 0.5 * std::cos(x * std::numbers::pi);
        } else if (!_s.powerCurve) {
          // Moves a fixed fraction closer to sustain each frame, starting from wherever the attack
          // ended. The power curve ignores decay and sustain.
          held = _s.sustain + (held - _s.sustain) * decayFall;
        } else {
          held = 1.0;
        }
        env = held;
        // Remembers the level reached so far, so a note let go during its attack fades from there
        // instead of jumping to full level.
        releaseStart = held;
      } else if (_s.powerCurve) {
        const double x = static_cast<double>(n - note.gateFrames) / std::max<int64_t>(releaseFrames, 1);
        env = x >= 1.0 ? 0.0 : releaseStart * std::cos(x * std::numbers::pi / 2);
      } else {
        env *= releaseFall;
        if (env < 1e-5) {
          break;
        }
      }

      // Pitch (glide over the gate, vibrato that sets in after a delay) and filter move
      // every 16 frames, far above any rate they are modulated at.
      if (n % 16 == 0) {
        const double gate = static_cast<double>(std::max<int64_t>(note.gateFrames, 1));
        // The cap at 1 holds the end pitch through the release.
        hz = note.frequency * std::exp(sweep * std::min(1.0, static_cast<double>(n) / gate));
        if (_s.vibratoCents > 0 && t > _s.vibratoDelay) {
          // Vibrato deepens over half a second: with a delay of 0.3 s and 20 cents, it has reached
          // 10 cents at 0.55 s.
          const double depth = std::min(1.0, (t - _s.vibratoDelay) / 0.5) * _s.vibratoCents;
          hz *= std::pow(2.0, depth / 1200.0 * std::sin(2 * std::numbers::pi * _s.vibratoRate * t));
        }
        double octaves = _s.keytrack * keyOctaves;
        if (_s.envAmount != 0) {
          // Rises in a straight line to 1, then falls to about 37% after each filterDecay. It runs
          // from the note's start and takes no notice of the gate.
          const double fenv = t < _s.filterAttack ? t / _s.filterAttack
                                                  : std::exp(-(t - _s.filterAttack) / _s.filterDecay);
          octaves += _s.envAmount * fenv;
        }
        if (_s.lfoOctaves != 0) {
          octaves += _s.lfoOctaves * std::sin(2.0 * std::numbers::pi * _s.lfoRate * t);
        }
        // All movements add up in octaves, so +1 turns a cutoff of 2000 Hz into 4000. A keytrack
        // of 1 makes the cutoff follow the note's pitch in full.
        const double cutoff = _s.cutoff * std::pow(2.0, octaves);
        filterL.Set(cutoff, _s.q);
        filterR.Set(cutoff, _s.q);
      }

      double l = 0, r = 0;
      for (int v = 0; v < voices; ++v) {
        // Phase runs from 0 to 1 per cycle, and dt is the share of a cycle per frame: 480 Hz at 48
        // kHz is 0.01.
        const double dt = hz * detune[v] / SAMPLE_RATE;
        double p = phase[v];
        double s = 0;
        switch (_s.wave) {
        // PolyBlep rounds off the jump where the phase wraps, which would otherwise alias audibly.
        case Wave::Saw: s = 2.0 * p - 1.0 - PolyBlep(p, dt); break;
        case Wave::Square: {
          // A square jumps twice per cycle, so the second correction is shifted by half a cycle
          // and has the opposite sign.
          s = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(std::fmod(p + 0.5, 1.0), dt);
          break;
        }
        // Runs from -1 at phase 0 to 1 at 0.5 and back without a jump, so it needs no correction.
        case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(p - 0.5); break;
        case Wave::Sine: s = std::sin(2.0 * std::numbers::pi * p); break;
        case Wave::Noise: s = random.Noise(); break;
        case Wave::Pink: s = pinks[v].Next(random); break;
        }
        p += dt;
        // Using floor keeps the phase in range even if dt exceeds one cycle.
        phase[v] = p - std::floor(p);
        l += s * gainL[v];
        r += s * gainR[v];
      }
      if (_s.sub > 0) {
        const double s = std::sin(2.0 * std::numbers::pi * subPhase) * _s.sub;
        // Half the note's frequency puts the sub an octave below. It follows glide and vibrato but
        // not the detune, and stays in the centre.
        subPhase += hz * 0.5 / SAMPLE_RATE;
        subPhase -= std::floor(subPhase);
        l += s;
        r += s;
      }
      if (_s.noise > 0) {
        // Separate draws for each side make this noise wide rather than centred.
        l += random.Noise() * _s.noise;
        r += random.Noise() * _s.noise;
      }

      l = Pick(filterL.Process(l), _s.filter);
      r = Pick(filterR.Process(r), _s.filter);
      if (_s.drive > 0) {
        // Scales the curve so that an input of 1 still comes out as 1, while quieter parts are
        // raised: with drive 1, small signals grow about 2.07 times.
        const double norm = 1.0 / std::tanh(1.0 + _s.drive);
        l = std::tanh(l * (1.0 + _s.drive)) * norm;
        r = std::tanh(r * (1.0 + _s.drive)) * norm;
      }
      // Applied after the filter and drive, so a quiet or fading note keeps the same amount of
      // distortion.
      double amp = env * level;
      if (_s.tremolo > 0) {
        // Only ever lowers the level, swinging between 1 - tremolo and 1.
        amp *= 1.0 - _s.tremolo * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * _s.tremoloRate * t));
      }
      left[n] = static_cast<float>(l * amp);
      right[n] = static_cast<float>(r * amp);
    }
    // Drops the unused rest of the buffer when the release ended early; n is the number of frames
    // written.
    left.resize(static_cast<size_t>(n));
    right.resize(static_cast<size_t>(n));
  }

private:
  SynthSettings _s;
};

SynthSettings ReadSettings(const Params& p) {
  p.Check({"wave", "unison", "detune", "width", "sub", "noise", "attack", "decay", "sustain",
           "release", "curve", "cutoff", "q", "filter", "envamount", "fattack", "fdecay", "keytrack",
           "vibrato", "vibratorate", "vibratodelay", "lfo", "lforate", "tremolo", "tremolorate",
           "drive", "gain", "velcurve"});
  SynthSettings s;
  const std::string wave = p.Word("wave", "saw");
  static const std::pair<const char*, Wave> WAVES[] = {
      {"saw", Wave::Saw},   {"square", Wave::Square}, {"triangle", Wave::Triangle},
      {"sine", Wave::Sine}, {"noise", Wave::Noise},   {"pink", Wave::Pink}};
  bool found = false;
  for (const auto& [name, value] : WAVES) {
    if (wave == name) {
      s.wave = value;
      found = true;
    }
  }
  if (!found) {
    throw RecipeError(p.where + ": wave is saw, square, triangle, sine, noise or pink");
  }
  // The fraction is cut off, so 2.9 means two voices; Render raises anything below 1 to one voice.
  s.unison = static_cast<int>(p.Number("unison", 1));
  s.detuneCents = p.Number("detune", 0);
  s.width = p.Number("width", 0);
  s.sub = p.Number("sub", 0);
  s.noise = p.Number("noise", 0);
  s.attack = p.Number("attack", 0.01);
  s.decay = p.Number("decay", 0.3);
  s.sustain = p.Number("sustain", 1.0);
  s.release = p.Number("release", 0.3);
  const std::string curve = p.Word("curve", "exp");
  if (curve != "exp" && curve != "power") {
    throw RecipeError(p.where + ": curve is exp or power");
  }
  // "power": quarter-sine attack and release, so a note that spans a loop crossfades
  // into itself with constant power where the loop wraps.
  s.powerCurve = curve == "power";
  s.cutoff = p.Number("cutoff", 2000);
  s.q = p.Number("q", 0.707);
  const std::string filter = p.Word("filter", "low");
  if (filter != "low" && filter != "band" && filter != "high") {
    throw RecipeError(p.where + ": filter is low, band or high");
  }
  s.filter = filter == "low" ? FilterMode::Low : filter == "band" ? FilterMode::Band : FilterMode::High;
  s.envAmount = p.Number("envamount", 0);
  // Render divides by both filter times, so they are kept at 1 ms or more.
  s.filterAttack = std::max(1e-3, p.Number("fattack", 0.01));
  s.filterDecay = std::max(1e-3, p.Number("fdecay", 0.3));
  s.keytrack = p.Number("keytrack", 0);
  s.vibratoCents = p.Number("vibrato", 0);
  s.vibratoRate = p.Number("vibratorate", 5);
  s.vibratoDelay = p.Number("vibratodelay", 0.3);
  s.lfoOctaves = p.Number("lfo", 0);
  s.lfoRate = p.Number("lforate", 0.2);
  s.tremolo = p.Number("tremolo", 0);
  s.tremoloRate = p.Number("tremolorate", 6);
  s.drive = p.Number("drive", 0);
  s.gain = p.Number("gain", 1);
  s.velocityCurve = p.Number("velcurve", 1.0);
  return s;
}

} // namespace

std::unique_ptr<Instrument> MakeSynth(const Params& params) {
  return std::make_unique<Synth>(ReadSettings(params));
}

} // namespace soundgen

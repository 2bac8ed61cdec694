// Formant synthesis: a glottal pulse and breath noise through four vowel resonances.
// Not words, but the voice-like sounds of the beasts, a murmur behind a door and the man
// in the mirror. Each note is one syllable moving from one vowel of the list to the next.
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Instrument.h"
#include "tools/soundgen/Random.h"

#include <array>
#include <cmath>

namespace soundgen {
namespace {

// The three arrays run in parallel: index f describes the same resonance in each, with frequency
// and bandwidth in hertz and gain as a linear factor.
struct Vowel {
  const char* name;
  std::array<double, 4> hz;
  std::array<double, 4> gain;
  std::array<double, 4> bandwidth;
};

// Average formants of an adult speaker.
constexpr Vowel VOWELS[] = {
    {"a", {780, 1180, 2500, 3400}, {1.0, 0.55, 0.22, 0.08}, {90, 100, 140, 180}},
    {"e", {450, 1850, 2550, 3400}, {1.0, 0.40, 0.25, 0.08}, {70, 110, 140, 180}},
    {"i", {290, 2250, 2950, 3500}, {1.0, 0.25, 0.20, 0.08}, {60, 110, 150, 180}},
    {"o", {480, 820, 2600, 3400}, {1.0, 0.60, 0.10, 0.05}, {80, 90, 140, 180}},
    {"u", {330, 700, 2450, 3300}, {1.0, 0.35, 0.06, 0.03}, {70, 80, 140, 180}},
    {"uh", {560, 1300, 2450, 3400}, {1.0, 0.45, 0.18, 0.06}, {90, 110, 140, 180}},
    {"m", {260, 1050, 2200, 3300}, {1.0, 0.06, 0.03, 0.02}, {50, 150, 200, 250}},
};

// The vowel pointers refer to the constant VOWELS table, so they stay valid for the whole run. The
// list must not be empty, because Render takes the note index modulo its size.
struct VoiceSettings {
  std::vector<const Vowel*> vowels;
  double scale, breath, whisper, growl, growlRate, jitter;
  double vibratoCents, vibratoRate, tension;
  double attack, release, gain, velocityCurve;
};

// Computes a single channel and copies it to the other; any placing in the stereo field is left to
// the caller.
class Voice final : public Instrument {
public:
  explicit Voice(VoiceSettings s) : _s(std::move(s)) {}

  void Render(const NoteContext& note, std::vector<float>& left,
              std::vector<float>& right) const override {
    Random random(note.seed);
    // The list wraps around: with a, o, u, note 2 moves from u back to a. With one vowel both ends
    // are the same and the sound stays still.
    const Vowel& from = *_s.vowels[static_cast<size_t>(note.index) % _s.vowels.size()];
    const Vowel& to = *_s.vowels[static_cast<size_t>(note.index + 1) % _s.vowels.size()];
    const int64_t releaseFrames = std::llround(_s.release * SAMPLE_RATE);
    const int64_t limit = note.gateFrames + 10 * releaseFrames + 1;
    const int64_t attackFrames = std::max<int64_t>(1, std::llround(_s.attack * SAMPLE_RATE));
    const double releaseFall = std::exp(-6.9 / (std::max(_s.release, 1e-3) * SAMPLE_RATE));
    const double sweep = std::log(note.endFrequency / note.frequency);
    const double level = _s.gain * std::pow(note.velocity, _s.velocityCurve);
    left.assign(static_cast<size_t>(limit), 0.0f);

    std::array<Svf, 4> formants;
    std::array<double, 4> weights{};
    OnePole tilt;
    // Tension is the cutoff of a low-pass on the pulse, so a higher value gives a brighter voice.
    tilt.SetCutoff(_s.tension);
    double phase = random.Unit();
    double periodScale = 1.0;
    bool oddPeriod = false;
    double env = 0;
    double hz = note.frequency;
    int64_t n = 0;
    for (; n < limit; ++n) {
      if (n < note.gateFrames) {
        // After the gate the release multiplies whatever level was reached here, so a syllable
        // shorter than its attack fades without a jump.
        env = n < attackFrames ? 0.5 - 0.5 * std::cos(std::numbers::pi * n / attackFrames) : 1.0;
      } else {
        env *= releaseFall;
        if (env < 1e-5) {
          break;
        }
      }
      // Updates every 32 frames, beginning with frame 0, so the formant filters are set before
      // they process anything.
      if (n % 32 == 0) {
        const double gate = static_cast<double>(std::max<int64_t>(note.gateFrames, 1));
        const double x = std::min(1.0, static_cast<double>(n) / gate);
        const double t = static_cast<double>(n) / SAMPLE_RATE;
        hz = note.frequency * std::exp(sweep * x) *
             std::pow(2.0, _s.vibratoCents / 1200.0 * std::sin(2 * std::numbers::pi * _s.vibratoRate * t));
        // Move through the vowels on an eased curve, as a mouth does.
        const double ease = 0.5 - 0.5 * std::cos(std::numbers::pi * x);
        for (size_t f = 0; f < 4; ++f) {
          // Halfway from a to o the first formant sits at 630 Hz, between 780 and 480, before
          // scale is applied.
          const double fhz = _s.scale * (from.hz[f] + (to.hz[f] - from.hz[f]) * ease);
          // Scale multiplies frequency and bandwidth alike, so it shifts the resonances without
          // changing their q.
          const double bw = _s.scale * (from.bandwidth[f] + (to.bandwidth[f] - from.bandwidth[f]) * ease);
          const double q = fhz / bw;
          formants[f].Set(fhz, q);
          // The band output peaks at q; scale it back so the vowel's gains hold.
          weights[f] = (from.gain[f] + (to.gain[f] - from.gain[f]) * ease) / q;
        }
      }
      const double dt = hz * periodScale / SAMPLE_RATE;
      const double saw = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
      phase += dt;
      if (phase >= 1.0) {
        phase -= 1.0;
        // Per-period irregularity: jitter of the pitch, and for a growl every other
        // period weaker, which sounds an octave below as roughness.
        periodScale = 1.0 + _s.jitter * random.Noise();
        oddPeriod = !oddPeriod;
      }
      double pulse = tilt.Process(saw) * (oddPeriod ? 1.0 - _s.growl : 1.0);
      // Breath is louder in the first 60% of each cycle, which ties the noise to the pitch instead
      // of leaving it as a separate hiss.
      const double open = phase < 0.6 ? 1.0 : 0.3;
      const double noise = random.Noise() * open;
      // Whisper fades the pulse out while raising the noise: at 1 the pulse is gone and the noise
      // has a weight of breath + 1.
      const double source = pulse * (1.0 - _s.whisper) + noise * (_s.breath + _s.whisper);
      double out = 0;
      for (size_t f = 0; f < 4; ++f) {
        // The filters run side by side on the same source, so each formant's weight can be set
        // without affecting the others.
        out += formants[f].Process(source).band * weights[f];
      }
      if (_s.growl > 0) {
        // A second, slower roughness on top of the weak periods: with growl 0.4 the level swings
        // between 0.8 and 1.
        out *= 1.0 - 0.5 * _s.growl * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * _s.growlRate * n / SAMPLE_RATE));
      }
      left[n] = static_cast<float>(out * env * level);
    }
    left.resize(static_cast<size_t>(n));
    right = left;
  }

private:
  VoiceSettings _s;
};

VoiceSettings ReadSettings(const Params& p) {
  p.Check({"vowels", "scale", "breath", "whisper", "growl", "growlrate", "jitter", "vibrato",
           "vibratorate", "tension", "attack", "release", "gain", "velcurve"});
  VoiceSettings s;
  std::vector<std::string> names = p.Words("vowels");
  // Falls back to a single vowel, which also keeps the list from being empty.
  if (names.empty()) {
    names = {"a"};
  }
  for (const std::string& name : names) {
    const Vowel* found = nullptr;
    for (const Vowel& v : VOWELS) {
      if (name == v.name) {
        found = &v;
      }
    }
    // An unknown name stops here, so no null pointer ever enters the list.
    if (found == nullptr) {
      throw RecipeError(p.where + ": unknown vowel '" + name + "' (known: a, e, i, o, u, uh, m)");
    }
    s.vowels.push_back(found);
  }
  s.scale = p.Number("scale", 1.0);
  s.breath = p.Number("breath", 0.05);
  s.whisper = p.Number("whisper", 0.0);
  s.growl = p.Number("growl", 0.0);
  s.growlRate = p.Number("growlrate", 30);
  s.jitter = p.Number("jitter", 0.01);
  s.vibratoCents = p.Number("vibrato", 0);
  s.vibratoRate = p.Number("vibratorate", 5);
  s.tension = p.Number("tension", 1200);
  s.attack = p.Number("attack", 0.04);
  s.release = p.Number("release", 0.15);
  s.gain = p.Number("gain", 1.0);
  s.velocityCurve = p.Number("velcurve", 1.0);
  return s;
}

} // namespace

// Settings are read first, so a bad vowel throws before any instrument exists.
std::unique_ptr<Instrument> MakeVoice(const Params& params) {
  return std::make_unique<Voice>(ReadSettings(params));
}

} // namespace soundgen

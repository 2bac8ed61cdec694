/*
 * Builds a stereo reverb from a mono sum of the send: low cut, predelay, four all-pass diffusers
 * in series, then eight damped delay lines that feed back into each other. The constructor reads
 * and checks the settings, while Process keeps all running state in locals, so each call starts
 * from silence. The output is exactly as long as the send, so a caller who wants the tail must
 * first pad the send by TailSeconds.
 */
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Effects.h"

#include <array>
#include <cmath>

namespace soundgen {
namespace {

// Mutually prime line lengths (frames at 48 kHz for size 1) so the echoes never line up.
constexpr std::array<int, 8> LINES = {1447, 1693, 1931, 2153, 2399, 2633, 2879, 3121};
constexpr std::array<int, 4> DIFFUSERS = {142, 107, 379, 277};

// Smears a click into a dense burst without colouring the long-term spectrum. The buffer must not
// be empty, and g must stay below 1 in size or the feedback grows.
class AllPass {
public:
  explicit AllPass(int frames) : _buffer(static_cast<size_t>(frames), 0.0) {}
  double Process(double x, double g) {
    const double delayed = _buffer[_pos];
    const double v = x + g * delayed;
    _buffer[_pos] = v;
    if (++_pos == _buffer.size()) {
      _pos = 0;
    }
    return delayed - g * v;
  }

private:
  std::vector<double> _buffer;
  size_t _pos = 0;
};

} // namespace

Reverb::Reverb(const Params& p) {
  p.Check({"size", "decay", "damp", "predelay", "width", "lowcut", "return"});
  _size = p.Number("size", 1.0);
  _decay = p.Number("decay", 2.5);
  _damp = p.Number("damp", 6000);
  _predelay = p.Number("predelay", 0.015);
  _width = p.Number("width", 1.0);
  _lowcut = p.Number("lowcut", 120);
  _return = p.Number("return", 0);
  if (_size <= 0 || _decay <= 0) {
    throw RecipeError(p.where + ": reverb size and decay must be positive");
  }
}

// The lines fall 60 dB per decay time, so 1.6 decay times reach about -96 dB.
double Reverb::TailSeconds() const { return _predelay + _decay * 1.6; }

Stereo Reverb::Process(const Stereo& send) const {
  const size_t frames = send.Frames();
  Stereo wet;
  wet.Resize(frames);

  std::array<std::vector<double>, 8> lines;
  std::array<size_t, 8> positions{};
  std::array<double, 8> feedback{};
  std::array<OnePole, 8> damping;
  for (size_t i = 0; i < LINES.size(); ++i) {
    const int length = std::max(8, static_cast<int>(std::lround(LINES[i] * _size)));
    lines[i].assign(static_cast<size_t>(length), 0.0);
    // Sets the loss per pass so that every line, short or long, falls by 60 dB in _decay seconds.
    // At 48 kHz, 1447 frames and 2.5 s give 10^-0.036, about 0.92.
    feedback[i] = std::pow(10.0, -3.0 * length / (_decay * SAMPLE_RATE));
    damping[i].SetCutoff(_damp);
  }
  std::vector<AllPass> diffusers;
  for (int length : DIFFUSERS) {
    diffusers.emplace_back(std::max(4, static_cast<int>(std::lround(length * _size))));
  }
  const size_t predelay = static_cast<size_t>(std::lround(_predelay * SAMPLE_RATE));
  // The extra slot makes the read after the advance exactly predelay frames old; with predelay 0
  // it returns the sample just written.
  std::vector<double> pre(predelay + 1, 0.0);
  size_t prePos = 0;
  Svf lowcut;
  lowcut.Set(_lowcut, 0.707);
  const double level = DbToGain(_return) * 0.35;
  // Width 1 gives mid 1 and side 0, leaving the channels apart; width 0 gives 0.5 each, which is
  // mono.
  const double mid = 0.5 * (1.0 + _width);
  const double side = 0.5 * (1.0 - _width);

  std::array<double, 8> out{};
  for (size_t n = 0; n < frames; ++n) {
    double x = lowcut.Process(0.5 * (send.left[n] + send.right[n])).high;
    pre[prePos] = x;
    if (++prePos == pre.size()) {
      prePos = 0;
    }
    x = pre[prePos];
    for (AllPass& d : diffusers) {
      x = d.Process(x, 0.6);
    }
    double sum = 0;
    for (size_t i = 0; i < 8; ++i) {
      out[i] = damping[i].Process(lines[i][positions[i]]) * feedback[i];
      sum += out[i];
    }
    // Householder mixing: every line feeds every other, energy preserved.
    const double mix = sum * (2.0 / 8.0);
    double l = 0, r = 0;
    for (size_t i = 0; i < 8; ++i) {
      const double input = (i % 2 == 0 ? x : -x);
      lines[i][positions[i]] = out[i] - mix + input;
      if (++positions[i] == lines[i].size()) {
        positions[i] = 0;
      }
      // Both channels sum the same lines with different signs and weights, which makes them differ
      // although the input is mono.
      l += (i < 4 ? out[i] : -out[i] * 0.7);
      r += ((i % 4) < 2 ? out[i] : -out[i]) * (i < 4 ? 0.7 : 1.0);
    }
    wet.left[n] = static_cast<float>((mid * l + side * r) * level);
    wet.right[n] = static_cast<float>((mid * r + side * l) * level);
  }
  return wet;
}

} // namespace soundgen

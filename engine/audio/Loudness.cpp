/*
 * Reduces interleaved samples to a loudness figure or a peak figure. For loudness, each channel
 * runs through two filters in series, the squared outputs are added up per frame, and block means
 * pass two gates before the final average. Averages are taken on energies; ToLufs converts to
 * decibels only to compare with a gate and to give the result.
 */
#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Transposed direct form II: z1 and z2 carry the filter's memory, so an instance serves one
// channel and must see its samples in order.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;

  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf for the head, a high pass for the ear),
// designed for any sample rate from their analogue prototypes.
Biquad HighShelf(int sampleRate) {
  constexpr double F0 = 1681.974450955533;
  constexpr double GAIN_DB = 3.999843853973347;
  constexpr double Q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * F0 / sampleRate);
  // Linear gain at the top of the band: about 4 dB gives 10^0.2, or 1.58. At DC the finished
  // coefficients give a gain of 1.
  const double vh = std::pow(10.0, GAIN_DB / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / Q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / Q + k * k) / a0;
  f.b1 = 2.0 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / Q + k * k) / a0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / Q + k * k) / a0;
  return f;
}

Biquad HighPass(int sampleRate) {
  constexpr double F0 = 38.13547087602444;
  constexpr double Q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * F0 / sampleRate);
  const double a0 = 1.0 + k / Q + k * k;
  Biquad f;
  // 1 - 2 + 1 is zero, so a constant offset is removed completely.
  f.b0 = 1.0;
  f.b1 = -2.0;
  f.b2 = 1.0;
  f.a1 = 2.0 * (k * k - 1.0) / a0;
  f.a2 = (1.0 - k / Q + k * k) / a0;
  return f;
}

double ToLufs(double meanSquare) {
  return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare)
                          : -std::numeric_limits<double>::infinity();
}

} // namespace

double IntegratedLoudness(std::span<const float> interleaved, int channels, int sampleRate) {
  if (channels <= 0 || sampleRate <= 0 || interleaved.size() < static_cast<size_t>(channels)) {
    return -std::numeric_limits<double>::infinity();
  }
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);

  // K-weighted energy per frame, summed over channels (front channels weigh 1).
  std::vector<double> energy(frames, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf = HighShelf(sampleRate);
    Biquad pass = HighPass(sampleRate);
    for (size_t i = 0; i < frames; ++i) {
      const double y = pass.Process(shelf.Process(interleaved[i * channels + c]));
      energy[i] += y * y;
    }
  }

  // Prefix sums make every block's mean an O(1) lookup.
  std::vector<double> prefix(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i) {
    prefix[i + 1] = prefix[i] + energy[i];
  }
  const size_t blockFrames = static_cast<size_t>(std::lround(0.4 * sampleRate));
  const size_t stepFrames = static_cast<size_t>(std::lround(0.1 * sampleRate));
  std::vector<double> blocks;
  if (frames < blockFrames) {
    // The size check above left at least one whole frame, so this never divides by zero.
    blocks.push_back(prefix[frames] / static_cast<double>(frames));
  } else {
    // At 48000 Hz a block is 19200 frames and a step 4800, so one second yields seven blocks,
    // starting at 0 to 28800. A tail too short for a block is left out.
    for (size_t start = 0; start + blockFrames <= frames; start += stepFrames) {
      blocks.push_back((prefix[start + blockFrames] - prefix[start]) / blockFrames);
    }
  }

  const auto gatedMean = [&blocks](double thresholdLufs) {
    double sum = 0.0;
    size_t count = 0;
    for (double z : blocks) {
      if (ToLufs(z) > thresholdLufs) {
        sum += z;
        ++count;
      }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
  };
  const double absoluteGated = gatedMean(-70.0);
  if (absoluteGated <= 0.0) {
    return -std::numeric_limits<double>::infinity();
  }
  // A first mean of -20 LUFS puts the second gate at -30; one of -65 would put it at -75, so the
  // absolute gate of -70 holds instead.
  return ToLufs(gatedMean(std::max(-70.0, ToLufs(absoluteGated) - 10.0)));
}

double PeakDbfs(std::span<const float> interleaved) {
  float peak = 0.0f;
  for (float s : interleaved) {
    peak = std::max(peak, std::fabs(s));
  }
  return peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak))
                     : -std::numeric_limits<double>::infinity();
}

} // namespace engine

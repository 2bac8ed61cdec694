#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace soundgen {

void LimitPeaks(Stereo& signal, double ceilingGain, bool circular) {
  const size_t frames = signal.Frames();
  if (frames == 0) {
    return;
  }
  constexpr size_t LOOKAHEAD = 240;  // 5 ms: the gain is down before the peak arrives
  constexpr double RELEASE_SECONDS = 0.08;
  const double releaseStep = 1.0 / (RELEASE_SECONDS * SAMPLE_RATE);

  // A loop is run twice around so that the gain at its start has settled as it would
  // after the end; an effect is padded with unity gain.
  const size_t passes = circular ? 2 : 1;
  const size_t total = frames * passes + LOOKAHEAD;
  const auto needed = [&](size_t i) {
    if (!circular && i >= frames) {
      return 1.0;
    }
    const size_t k = i % frames;
    const double peak = std::max(std::fabs(signal.left[k]), std::fabs(signal.right[k]));
    return peak > ceilingGain ? ceilingGain / peak : 1.0;
  };

  // Minimum of the needed gain over the look-ahead window, then a release that rises
  // slowly, then an average over the window so the gain moves without steps. Each stage
  // stays at or below the need of every sample it covers, so no peak passes the ceiling.
  std::vector<double> held(total);
  std::deque<size_t> window;
  const auto enter = [&](size_t index) {
    while (!window.empty() && needed(window.back()) >= needed(index)) {
      window.pop_back();
    }
    window.push_back(index);
  };
  for (size_t i = 0; i < LOOKAHEAD; ++i) {
    enter(i);
  }
  for (size_t i = 0; i < total; ++i) {
    enter(i + LOOKAHEAD);
    while (window.front() < i) {
      window.pop_front();
    }
    held[i] = needed(window.front());
  }
  double released = 1.0;
  for (size_t i = 0; i < total; ++i) {
    released = std::min(held[i], released + releaseStep);
    held[i] = released;
  }
  std::vector<double> smooth(total, 1.0);
  double sum = 0;
  for (size_t i = 0; i < total; ++i) {
    sum += held[i];
    if (i >= LOOKAHEAD) {
      sum -= held[i - LOOKAHEAD];
    }
    smooth[i] = i >= LOOKAHEAD ? sum / LOOKAHEAD : held[i];
  }
  // The average at k spans the held gains of k-LOOKAHEAD+1 .. k, and each of those
  // looked ahead over k, so the gain applied to sample k is at most what k needs.
  const size_t first = circular ? frames : 0;
  for (size_t k = 0; k < frames; ++k) {
    const double g = smooth[first + k];
    signal.left[k] = static_cast<float>(signal.left[k] * g);
    signal.right[k] = static_cast<float>(signal.right[k] * g);
  }
}

} // namespace soundgen

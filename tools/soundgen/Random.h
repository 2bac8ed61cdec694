#pragma once

#include <cstdint>

namespace soundgen {

/// Seeded pseudo-random numbers (SplitMix64). The generator never draws from the clock or
/// the system: the same seed gives the same sounds on every machine.
class Random {
public:
  explicit Random(uint64_t seed) : _state(seed) {}

  /// A seed derived from this one and a label, so that adding a note to one track does
  /// not shift the random choices of another.
  static uint64_t Mix(uint64_t seed, uint64_t label) {
    Random r(seed ^ (label * 0x9E3779B97F4A7C15ull));
    return r.Next();
  }

  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  /// Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  /// Uniform in [-1, 1).
  float Noise() { return static_cast<float>(2.0 * Unit() - 1.0); }

private:
  uint64_t _state;
};

} // namespace soundgen

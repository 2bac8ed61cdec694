#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/soundgen/Recipe.h"

namespace soundgen {

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// Zero-delay-feedback state variable filter: low, band and high pass from one state.
/// Stable under fast cutoff changes, so envelopes and LFOs may move it every block.
class Svf {
public:
  void Set(double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * SAMPLE_RATE);
    const double g = std::tan(std::numbers::pi * fc / SAMPLE_RATE);
    _k = 1.0 / std::max(q, 0.1);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
  }

  struct Out {
    double low, band, high;
  };

  Out Process(double x) {
    const double v3 = x - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {v2, v1, x - _k * v1 - v2};
  }

private:
  double _k = 1.0, _a1 = 0, _a2 = 0, _a3 = 0;
  double _ic1 = 0, _ic2 = 0;
};

enum class FilterMode { Low, Band, High };

inline double Pick(const Svf::Out& o, FilterMode mode) {
  switch (mode) {
  case FilterMode::Low: return o.low;
  case FilterMode::Band: return o.band;
  case FilterMode::High: return o.high;
  }
  return o.low;
}

/// One-pole low pass, for damping inside feedback loops.
class OnePole {
public:
  void SetCutoff(double hz) {
    _a = std::exp(-2.0 * std::numbers::pi * std::clamp(hz, 1.0, 0.49 * SAMPLE_RATE) / SAMPLE_RATE);
  }
  double Process(double x) { return _z = x + _a * (_z - x); }

private:
  double _a = 0.0, _z = 0.0;
};

/// Band-limiting correction for a step at phase 0 of a phase in [0, 1), rising by dt per
/// sample; removes most of the aliasing of naive saw and square waves.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

/// Equal-power pan: -1 left, 0 centre, 1 right.
inline void PanGains(double pan, double& left, double& right) {
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  left = std::cos(angle) * std::numbers::sqrt2;
  right = std::sin(angle) * std::numbers::sqrt2;
}

} // namespace soundgen

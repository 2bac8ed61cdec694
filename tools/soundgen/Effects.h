#pragma once

#include <vector>

#include "tools/soundgen/Recipe.h"

namespace soundgen {

/// A stereo signal held as two equally long channels.
struct Stereo {
  std::vector<float> left;
  std::vector<float> right;

  size_t Frames() const { return left.size(); }
  void Resize(size_t frames) {
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
  }
};

/// Feedback-delay-network reverb: eight damped delay lines mixed by a Householder matrix
/// after four diffusing all-passes. Settings: size, decay (seconds to -60 dB), damp (Hz),
/// predelay (s), width (0..1), lowcut (Hz), return (dB). Processes a mono sum of the
/// send and returns the wet signal only. How long its tail rings is TailSeconds().
class Reverb {
public:
  explicit Reverb(const Params& params);
  Stereo Process(const Stereo& send) const;
  double TailSeconds() const;

private:
  double _size, _decay, _damp, _predelay, _width, _lowcut, _return;
};

/// Ping-pong echo: time (beats), feedback, damp (Hz), return (dB). Returns the wet signal.
class Delay {
public:
  Delay(const Params& params, double beatSeconds);
  Stereo Process(const Stereo& send) const;
  double TailSeconds() const;
  /// How much of the echo goes on into the reverb.
  double ReverbSend() const { return _reverbSend; }

private:
  double _seconds, _feedback, _damp, _return, _reverbSend;
};

/// Brings peaks down to the ceiling with a look-ahead gain that never lets a sample
/// through above it. A loop is treated as circular so its start and end agree.
void LimitPeaks(Stereo& signal, double ceilingGain, bool circular);

} // namespace soundgen

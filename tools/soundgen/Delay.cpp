/*
 * Turns a send signal into echoes that alternate between left and right. The constructor converts
 * the settings once, and Process() runs the samples through two crossed delay lines local to the
 * call, so no echo carries over between calls. Its result is as long as the send, so the send
 * needs TailSeconds() of silence after it for the echoes to ring out.
 */
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/Effects.h"

#include <cmath>

namespace soundgen {

Delay::Delay(const Params& p, double beatSeconds) {
  p.Check({"time", "feedback", "damp", "return", "reverb"});
  // With 0.5 s to the beat, the default 0.75 gives 0.375 s.
  _seconds = p.Number("time", 0.75) * beatSeconds;
  _feedback = p.Number("feedback", 0.35);
  _damp = p.Number("damp", 3500);
  _return = p.Number("return", -6);
  _reverbSend = p.Number("reverb", 0.3);
  if (_seconds <= 0 || _feedback < 0 || _feedback >= 0.95) {
    throw RecipeError(p.where + ": delay time must be positive and feedback below 0.95");
  }
}

double Delay::TailSeconds() const {
  // Echoes until they are 60 dB down; the feedback acts once per left-right round.
  return 2.0 * _seconds * std::ceil(-3.0 / std::log10(std::max(_feedback, 0.01)) + 1.0);
}

Stereo Delay::Process(const Stereo& send) const {
  const size_t frames = send.Frames();
  const size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(_seconds * SAMPLE_RATE)));
  std::vector<double> lineL(length, 0.0), lineR(length, 0.0);
  OnePole dampL, dampR;
  dampL.SetCutoff(_damp);
  dampR.SetCutoff(_damp);
  const double level = DbToGain(_return);
  Stereo wet;
  wet.Resize(frames);
  size_t pos = 0;
  for (size_t n = 0; n < frames; ++n) {
    const double outL = lineL[pos];
    const double outR = lineR[pos];
    // The input enters on the left; each echo crosses to the other side.
    lineL[pos] = dampL.Process(0.5 * (send.left[n] + send.right[n]) + outR * _feedback);
    lineR[pos] = dampR.Process(outL);
    if (++pos == length) {
      pos = 0;
    }
    wet.left[n] = static_cast<float>(outL * level);
    wet.right[n] = static_cast<float>(outR * level);
  }
  return wet;
}

} // namespace soundgen

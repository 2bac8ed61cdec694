#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
  _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0, MAXIMUM_FRAME_SECONDS);
  _deltaTime = _unscaledDeltaTime * _timeScale;
  _time += _deltaTime;
  _realTime += _unscaledDeltaTime;
  _fixedAccumulator += _deltaTime;
  _fixedStepsThisFrame = 0;
  ++_frameCount;
}

bool Time::TakeFixedStep() {
  // The accumulator holds scaled time, so a time scale of 0 stops fixed steps; the
  // tolerance keeps sums like 0.01 + 0.01 from falling short of a 0.02 step.
  const double step = _fixedStepSeconds;
  if (_timeScale <= 0.0 || _fixedAccumulator + 1e-9 < step) return false;
  if (_fixedStepsThisFrame == MAXIMUM_FIXED_STEPS_PER_FRAME) {
    // Too far behind to catch up: drop the backlog rather than spiral.
    _fixedAccumulator = 0.0;
    return false;
  }
  _fixedAccumulator = std::max(0.0, _fixedAccumulator - step);
  ++_fixedStepsThisFrame;
  return true;
}

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// The clocks of the frame loop. Scaled time stands still while the time scale is 0;
/// unscaled (real) time does not. The platform backend supplies each frame's real
/// duration: the wall clock in a window, a fixed step headless.
class Time {
 public:
  static constexpr double DEFAULT_FIXED_STEP_SECONDS = 1.0 / 50.0;
  /// A frame longer than this (a hitch, a breakpoint) counts as this long.
  static constexpr double MAXIMUM_FRAME_SECONDS = 1.0 / 3.0;
  static constexpr int MAXIMUM_FIXED_STEPS_PER_FRAME = 5;

  /// Scaled seconds of this frame; inside `FixedUpdate`, the fixed step.
  double DeltaTime() const { return _inFixedStep ? _fixedStepSeconds : _deltaTime; }
  double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  /// Scaled seconds since start.
  double TimeSinceStart() const { return _time; }
  /// Real seconds since start.
  double RealTimeSinceStart() const { return _realTime; }
  double TimeScale() const { return _timeScale; }
  /// Negative values count as 0.
  void SetTimeScale(double scale) { _timeScale = scale > 0.0 ? scale : 0.0; }
  double FixedStepSeconds() const { return _fixedStepSeconds; }
  void SetFixedStepSeconds(double seconds) { _fixedStepSeconds = seconds > 0.0 ? seconds : DEFAULT_FIXED_STEP_SECONDS; }
  /// Frames begun so far; the first frame is 1.
  std::uint64_t FrameCount() const { return _frameCount; }
  bool InFixedStep() const { return _inFixedStep; }

  /// Called by the frame loop.
  void BeginFrame(double unscaledSeconds);
  /// Whether another fixed step is due in this frame; if so, it is taken.
  bool TakeFixedStep();
  void SetInFixedStep(bool inFixedStep) { _inFixedStep = inFixedStep; }

 private:
  double _deltaTime = 0.0;
  double _unscaledDeltaTime = 0.0;
  double _time = 0.0;
  double _realTime = 0.0;
  double _timeScale = 1.0;
  double _fixedStepSeconds = DEFAULT_FIXED_STEP_SECONDS;
  double _fixedAccumulator = 0.0;
  int _fixedStepsThisFrame = 0;
  std::uint64_t _frameCount = 0;
  bool _inFixedStep = false;
};

}  // namespace engine

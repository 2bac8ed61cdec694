#pragma once

#include "engine/platform/Platform.h"

namespace engine {

/// No window, no devices: each frame lasts exactly `stepSeconds`, as fast as the
/// machine runs, so runs are deterministic.
class HeadlessPlatform final : public Platform {
 public:
  static constexpr double DEFAULT_STEP_SECONDS = 1.0 / 60.0;

  explicit HeadlessPlatform(double stepSeconds = DEFAULT_STEP_SECONDS) : _stepSeconds(stepSeconds) {}

  bool IsHeadless() const override { return true; }
  double NextFrameSeconds() override { return _stepSeconds; }
  void PollEvents(std::vector<PlatformEvent>& events) override { TakeInjected(events); }
  void Present() override {}

 private:
  double _stepSeconds;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"

namespace peer {

/// A window whose frames each last exactly one fixed step of simulated time, however
/// long they take, so that a rendered run steps the world just as a headless one:
/// one physics step per frame, as fast as the machine draws.
class FixedStepWindow final : public engine::Platform {
 public:
  FixedStepWindow(std::unique_ptr<engine::Platform> window, double stepSeconds)
      : _window(std::move(window)), _stepSeconds(stepSeconds) {}

  bool IsHeadless() const override { return false; }
  double NextFrameSeconds() override { return _stepSeconds; }
  void PollEvents(std::vector<engine::PlatformEvent>& events) override {
    _window->PollEvents(events);
    TakeInjected(events);
  }
  engine::DrawDevice* DrawTarget() override { return _window->DrawTarget(); }
  void Present() override { _window->Present(); }
  bool OpenUrl(const std::string& address) override { return _window->OpenUrl(address); }

 private:
  std::unique_ptr<engine::Platform> _window;
  double _stepSeconds;
};

}  // namespace peer

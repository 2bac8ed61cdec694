#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/Surface.h"

namespace engine {

/// No window, no devices: each frame lasts exactly `stepSeconds`, as fast as the
/// machine runs, so runs are deterministic. Frames are drawn into an off-screen surface
/// of `width` x `height` pixels by SDL's software renderer, whose output is the same
/// on every machine.
class HeadlessPlatform final : public Platform {
 public:
  static constexpr double DEFAULT_STEP_SECONDS = 1.0 / 60.0;
  static constexpr int DEFAULT_WIDTH = 1280;
  static constexpr int DEFAULT_HEIGHT = 720;

  explicit HeadlessPlatform(double stepSeconds = DEFAULT_STEP_SECONDS, int width = DEFAULT_WIDTH,
                            int height = DEFAULT_HEIGHT)
      : _stepSeconds(stepSeconds), _width(width), _height(height) {}
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  bool IsHeadless() const override { return true; }
  double NextFrameSeconds() override { return _stepSeconds; }
  void PollEvents(std::vector<PlatformEvent>& events) override { TakeInjected(events); }
  /// Made on first use, so runs that never draw never allocate the surface.
  DrawDevice* DrawTarget() override;
  void Present() override {}
  /// Opens nothing; remembers the address, so runs and tests can see what was asked.
  bool OpenUrl(const std::string& address) override {
    _openedUrls.push_back(address);
    return true;
  }
  const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

 private:
  double _stepSeconds;
  int _width;
  int _height;
  // After the surface it draws on, so it is gone before the surface.
  SurfacePtr _surface;
  std::unique_ptr<DrawDevice> _device;
  bool _drawTargetFailed = false;
  std::vector<std::string> _openedUrls;
};

}  // namespace engine

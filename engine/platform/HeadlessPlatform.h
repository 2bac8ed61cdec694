#pragma once

#include "engine/platform/Platform.h"

struct SDL_Surface;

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
  ~HeadlessPlatform() override;
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  bool IsHeadless() const override { return true; }
  double NextFrameSeconds() override { return _stepSeconds; }
  void PollEvents(std::vector<PlatformEvent>& events) override { TakeInjected(events); }
  /// Made on first use, so runs that never draw never allocate the surface.
  SDL_Renderer* DrawTarget() override;
  void Present() override {}

 private:
  double _stepSeconds;
  int _width;
  int _height;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _drawTargetFailed = false;
};

}  // namespace engine

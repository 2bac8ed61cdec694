#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/SdlInputEvents.h"
#include "engine/render/DrawDevice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
  std::string title = "Lumenhold";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

/// A resizable, high-DPI aware window drawn with OpenGL (SDL's renderer where OpenGL
/// is missing), vsynced, paced by the wall clock.
/// F11 and Alt+Enter toggle fullscreen; those key presses never reach the game.
class SdlPlatform final : public Platform {
 public:
  /// Null, with a log line, when there is no display to open a window on.
  static std::unique_ptr<SdlPlatform> Create(const WindowSettings& settings);
  ~SdlPlatform() override;

  bool IsHeadless() const override { return false; }
  double NextFrameSeconds() override;
  void PollEvents(std::vector<PlatformEvent>& events) override;
  DrawDevice* DrawTarget() override { return _device.get(); }
  void Present() override;
  bool OpenUrl(const std::string& address) override;

  SDL_Window* Window() const { return _window; }

 private:
  SdlPlatform(SDL_Window* window, std::unique_ptr<DrawDevice> device);
  /// Whether the event was a window shortcut, handled here and kept from the game.
  bool HandleWindowShortcut(const SDL_Event& event);

  SDL_Window* _window;
  std::unique_ptr<DrawDevice> _device;
  unsigned long long _lastCounter = 0;
  SdlInputEvents _inputEvents;
  // The key that toggled fullscreen: its release is kept from the game too.
  int _swallowedScancode = -1;
};

}  // namespace engine

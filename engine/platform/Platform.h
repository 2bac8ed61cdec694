#pragma once

#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

class DrawDevice;

/// One platform backend: the clock that paces frames, the source of events, and the
/// surface frames are shown on. `SdlPlatform` runs in a window; `HeadlessPlatform`
/// steps a fixed amount per frame with no window or device.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual bool IsHeadless() const = 0;
  /// Real seconds since the previous frame began (a fixed step headless).
  virtual double NextFrameSeconds() = 0;
  /// Appends this frame's events: the system's, then the injected ones, in order.
  virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
  /// What frames are drawn with: the window's OpenGL context (or SDL's renderer where
  /// there is no OpenGL), or headless an off-screen software renderer of a fixed size.
  /// Null when none can be made (logged).
  virtual DrawDevice* DrawTarget() = 0;
  /// Shows the finished frame.
  virtual void Present() = 0;
  /// Hands a web address to the system's browser; false when the system refuses it.
  /// Callers check the address first: the platform passes it on as it is.
  virtual bool OpenUrl(const std::string& address) = 0;

  /// Queues an event as if the system had sent it (scripted play, tests).
  void Inject(PlatformEvent event) { _injected.push_back(event); }

 protected:
  void TakeInjected(std::vector<PlatformEvent>& events) {
    events.insert(events.end(), _injected.begin(), _injected.end());
    _injected.clear();
  }

 private:
  std::vector<PlatformEvent> _injected;
};

}  // namespace engine

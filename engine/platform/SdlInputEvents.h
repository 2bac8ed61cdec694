#pragma once

#include <vector>

#include "engine/platform/PlatformEvent.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace engine {

/// Turns SDL's keyboard, mouse, touch, focus and game controller events into platform
/// events, and opens and closes game pads as they come and go. Pads are read through
/// SDL's controller mapping, so every known pad has the same buttons and axes, and also
/// while the window has no focus (and without any window at all).
class SdlInputEvents {
 public:
  /// Starts SDL's game controller system; pads already plugged in are reported by the
  /// first events polled.
  SdlInputEvents();
  ~SdlInputEvents();
  SdlInputEvents(const SdlInputEvents&) = delete;
  SdlInputEvents& operator=(const SdlInputEvents&) = delete;

  /// Appends what `event` means as input; other events append nothing. Positions are
  /// converted to pixels of `window`'s surface, vertical axis up (null: no window, so
  /// touch and mouse positions read 0).
  void Translate(const SDL_Event& event, SDL_Window* window, std::vector<PlatformEvent>& events);

 private:
  struct OpenPad {
    int padId;
    _SDL_GameController* controller;
  };
  void Connect(int deviceIndex, std::vector<PlatformEvent>& events);
  void Disconnect(int padId, std::vector<PlatformEvent>& events);

  bool _started = false;
  std::vector<OpenPad> _pads;
};

}  // namespace engine

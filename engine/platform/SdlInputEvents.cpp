/*
 * Turns SDL events into `PlatformEvent` values, appending at most one to the caller's list for
 * each SDL event. Translate picks the case: mouse and touch positions are converted with the
 * window's current size, while device events go through Connect and Disconnect, which keep
 * `_pads`, the list of open controllers. The constructor starts SDL's controller subsystem, and
 * the destructor closes the pads before stopping it.
 */
#include "engine/platform/SdlInputEvents.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct SurfaceScale {
  float x = 0.0f;
  float y = 0.0f;
  float height = 0.0f;
};

// Window coordinates (points, y down) to surface pixels (y up); high-DPI windows have
// more pixels than points.
SurfaceScale ScaleOf(SDL_Window* window) {
  // The all-zero scale returned here and below turns every point into (0, 0), and the check on the
  // size keeps the divisions from dividing by zero.
  if (window == nullptr) return {};
  int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
  if (width <= 0 || height <= 0) return {};
  return {static_cast<float>(pixelWidth) / static_cast<float>(width),
          static_cast<float>(pixelHeight) / static_cast<float>(height), static_cast<float>(pixelHeight)};
}

Vector2 WindowPointToPixels(SDL_Window* window, int x, int y) {
  const SurfaceScale scale = ScaleOf(window);
  // In an 800 x 600 window with 1600 x 1200 pixels the scale is 2, so point (100, 50) becomes
  // (200, 1200 - 100) = (200, 1100).
  return {static_cast<float>(x) * scale.x, scale.height - static_cast<float>(y) * scale.y};
}

Vector2 NormalizedToPixels(SDL_Window* window, float x, float y) {
  int pixelWidth = 0, pixelHeight = 0;
  if (window != nullptr) SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
  // SDL gives finger positions as fractions of the window with y down: (0.25, 0.25) on 1600 x 1200
  // pixels becomes (400, 900). Without a window the result is (0, 0).
  return {x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
}

// Leaves `result` untouched when it returns false, so callers must check the return value first.
bool ToMouseButton(Uint8 button, MouseButton& result) {
  switch (button) {
    case SDL_BUTTON_LEFT: result = MouseButton::Left; return true;
    case SDL_BUTTON_MIDDLE: result = MouseButton::Middle; return true;
    case SDL_BUTTON_RIGHT: result = MouseButton::Right; return true;
    case SDL_BUTTON_X1: result = MouseButton::X1; return true;
    case SDL_BUTTON_X2: result = MouseButton::X2; return true;
    default: return false;
  }
}

float AxisValue(Uint8 axis, Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
  const float value = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  // SDL's vertical stick axes point down; ours point up.
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
  // A stick pushed fully up reads -32768, is clamped to -1 and comes out as 1.
  return vertical ? -value : value;
}

}  // namespace

SdlInputEvents::SdlInputEvents() {
  // Pads must report while another window has the focus, and always under the dummy
  // video driver, which never has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warning(std::string("Game pads are not available: ") + SDL_GetError());
    return;
  }
  // Stays false after a failed start, so the destructor stops the subsystem only if this object
  // started it.
  _started = true;
}

SdlInputEvents::~SdlInputEvents() {
  for (const OpenPad& pad : _pads) SDL_GameControllerClose(pad.controller);
  if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInputEvents::Connect(int deviceIndex, std::vector<PlatformEvent>& events) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    log::Warning(std::string("A game pad cannot be opened: ") + SDL_GetError());
    return;
  }
  // SDL's "added" event carries a device index, but its removal, button and axis events carry this
  // instance id, so pads are known by the id from here on.
  const int padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL reports pads present at start once more when the subsystem starts.
  const bool known = std::any_of(_pads.begin(), _pads.end(), [padId](const OpenPad& pad) { return pad.padId == padId; });
  if (known) {
    // SDL counts how often a controller is opened; this gives back the second opening and leaves
    // the one in `_pads` valid.
    SDL_GameControllerClose(controller);
    return;
  }
  _pads.push_back({padId, controller});
  const char* name = SDL_GameControllerName(controller);
  log::Info(std::string("Game pad connected: ") + (name != nullptr ? name : "unnamed"));
  events.emplace_back(PadConnected{padId});
}

void SdlInputEvents::Disconnect(int padId, std::vector<PlatformEvent>& events) {
  auto pad = std::find_if(_pads.begin(), _pads.end(), [padId](const OpenPad& open) { return open.padId == padId; });
  // A pad that could not be opened has no entry, so its removal sends no PadDisconnected without a
  // matching PadConnected.
  if (pad == _pads.end()) return;
  SDL_GameControllerClose(pad->controller);
  _pads.erase(pad);
  log::Info("Game pad disconnected");
  events.emplace_back(PadDisconnected{padId});
}

void SdlInputEvents::Translate(const SDL_Event& event, SDL_Window* window, std::vector<PlatformEvent>& events) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key makes SDL repeat the key-down event; dropping repeats leaves one KeyChanged per
      // press.
      if (event.key.repeat == 0) {
        // A phone's Back button is the Escape of every screen.
        const SDL_Scancode code = event.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? SDL_SCANCODE_ESCAPE : event.key.keysym.scancode;
        // The cast relies on `Key` having the same numbers as SDL's scancodes.
        events.emplace_back(KeyChanged{static_cast<Key>(code), event.type == SDL_KEYDOWN});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton button{};
      if (ToMouseButton(event.button.button, button)) {
        events.emplace_back(MouseButtonChanged{button, event.type == SDL_MOUSEBUTTONDOWN, WindowPointToPixels(window, event.button.x, event.button.y)});
      }
      break;
    }
    case SDL_MOUSEMOTION:
      events.emplace_back(MouseMoved{WindowPointToPixels(window, event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      // With a flipped wheel SDL reports the opposite signs, so a y of -1 becomes 1 again.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      events.emplace_back(MouseWheelMoved{Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      events.emplace_back(TouchChanged{event.tfinger.fingerId, NormalizedToPixels(window, event.tfinger.x, event.tfinger.y), phase});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.emplace_back(FocusChanged{true});
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.emplace_back(FocusChanged{false});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      Connect(event.cdevice.which, events);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Disconnect(event.cdevice.which, events);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Keeps numbers outside SDL's button range from being cast to `PadButton`; the axis case
      // below does the same.
      if (event.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
        events.emplace_back(PadButtonChanged{event.cbutton.which, static_cast<PadButton>(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN});
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
        events.emplace_back(PadAxisMoved{event.caxis.which, static_cast<PadAxis>(event.caxis.axis), AxisValue(event.caxis.axis, event.caxis.value)});
      }
      break;
    default:
      break;
  }
}

}  // namespace engine

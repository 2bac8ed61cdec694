/*
 * Opens the game window, picks what draws into it and turns SDL's event queue into platform
 * events. Create starts SDL's video and event systems, opens a window, then tries OpenGL and after
 * it SDL's renderer; when a step fails for good, the finished ones are undone. PollEvents empties
 * the queue, giving the fullscreen shortcuts first pick of each event, and adds input events ahead
 * of quit and pause events. The drawing device is bound to the window, so it has to be gone before
 * the window is.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlDevice.h"
#include "engine/render/SdlRendererDevice.h"

namespace engine {

namespace {

// Tries an accelerated, vsynced renderer and then a software one; null only when both fail. The
// window stays the caller's to destroy.
std::unique_ptr<DrawDevice> CreateRendererDevice(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) log::Info(std::string("Drawing with SDL's renderer ") + info.name);
  return std::make_unique<SdlRendererDevice>(renderer);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowSettings& settings) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // A finger is reported as a touch; SDL's mouse made from it would count it twice when
  // the mouse also acts as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL batches its renderer's draws only when it picks the render driver itself;
  // everything is drawn through one renderer, so batching is always safe.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const auto open = [&](Uint32 extra) {
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                            settings.height, flags | extra);
  };
  // Without an OpenGL library, a window for OpenGL cannot even be opened.
  SDL_Window* window = open(SDL_WINDOW_OPENGL);
  if (window == nullptr) window = open(0);
  if (window == nullptr) {
    log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<DrawDevice> device;
  // GlDevice::Create also returns null when the context or the shaders fail, so a window opened
  // for OpenGL can still end up with SDL's renderer.
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) device = GlDevice::Create(window);
  if (device == nullptr) device = CreateRendererDevice(window);
  if (device == nullptr) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, std::move(device)));
}

SdlPlatform::SdlPlatform(SDL_Window* window, std::unique_ptr<DrawDevice> device)
    : _window(window), _device(std::move(device)) {}

SdlPlatform::~SdlPlatform() {
  // Members are destroyed only after this body has run, which would be after the window is gone,
  // so the device is released by hand first.
  _device.reset();
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlPlatform::NextFrameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first call has no earlier reading and reports 0. Later ones divide the ticks passed by the
  // ticks per second: 160000 ticks at 10000000 per second give 0.016.
  const double seconds = _lastCounter == 0 ? 0.0 : static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  _lastCounter = now;
  return seconds;
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (HandleWindowShortcut(event)) continue;
    _inputEvents.Translate(event, _window, events);
    switch (event.type) {
      case SDL_QUIT:
        events.emplace_back(QuitRequested{});
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        events.emplace_back(ApplicationPaused{true});
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        events.emplace_back(ApplicationPaused{false});
        break;
      case SDL_WINDOWEVENT:
        // Minimizing and restoring a window give the same pause events as an application going to
        // the background and coming back.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) events.emplace_back(ApplicationPaused{true});
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) events.emplace_back(ApplicationPaused{false});
        break;
      default:
        break;
    }
  }
  TakeInjected(events);
}

bool SdlPlatform::HandleWindowShortcut(const SDL_Event& event) {
  // Only the key is compared, not its modifiers, because Alt may be let go before Enter. Clearing
  // the stored code lets later releases of that key through.
  if (event.type == SDL_KEYUP && event.key.keysym.scancode == _swallowedScancode) {
    _swallowedScancode = -1;
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  const bool altEnter = (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key != SDL_SCANCODE_F11 && !altEnter) return false;
  // A held key sends repeated presses: only the first one toggles, but the repeats are kept from
  // the game as well.
  if (event.key.repeat == 0) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test sees both
    // kinds of fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
  }
  _swallowedScancode = key;
  return true;
}

void SdlPlatform::Present() { _device->Present(); }

bool SdlPlatform::OpenUrl(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  log::Warning(std::string("SdlPlatform: the system did not open ") + address + ": " + SDL_GetError());
  return false;
}

}  // namespace engine

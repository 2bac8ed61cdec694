#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowSettings& settings) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // A finger is reported as a touch; SDL's mouse made from it would count it twice when
  // the mouse also acts as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL batches draws only when it picks the render driver itself; choosing one
  // (SDL_RENDER_DRIVER) would send every sprite to the driver on its own. Everything
  // is drawn through SDL's renderer, so batching is always safe.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (window == nullptr) {
    log::Error(std::string("Cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(window, renderer));
}

SdlPlatform::SdlPlatform(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}

SdlPlatform::~SdlPlatform() {
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlPlatform::NextFrameSeconds() {
  const Uint64 now = SDL_GetPerformanceCounter();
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
  if (event.type == SDL_KEYUP && event.key.keysym.scancode == _swallowedScancode) {
    _swallowedScancode = -1;
    return true;
  }
  if (event.type != SDL_KEYDOWN) return false;
  const SDL_Scancode key = event.key.keysym.scancode;
  const bool altEnter = (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0;
  if (key != SDL_SCANCODE_F11 && !altEnter) return false;
  if (event.key.repeat == 0) {
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    }
  }
  _swallowedScancode = key;
  return true;
}

void SdlPlatform::Present() { SDL_RenderPresent(_renderer); }

}  // namespace engine

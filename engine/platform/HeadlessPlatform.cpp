#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

HeadlessPlatform::~HeadlessPlatform() {
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
}

SDL_Renderer* HeadlessPlatform::DrawTarget() {
  if (_renderer != nullptr || _drawTargetFailed) return _renderer;
  _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (_surface != nullptr) _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (_renderer == nullptr) {
    log::Error(std::string("Cannot make the off-screen surface: ") + SDL_GetError());
    _drawTargetFailed = true;
  }
  return _renderer;
}

}  // namespace engine

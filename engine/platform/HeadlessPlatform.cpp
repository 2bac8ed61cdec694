/*
 * Makes the off-screen draw device on the first request and hands out the same one afterwards.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SdlRendererDevice.h"

namespace engine {

DrawDevice* HeadlessPlatform::DrawTarget() {
  // After a failure `_device` is still null, so later calls return null without trying or logging
  // again.
  if (_device != nullptr || _drawTargetFailed) return _device.get();
  _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = _surface ? SDL_CreateSoftwareRenderer(_surface.get()) : nullptr;
  if (renderer == nullptr) {
    log::Error(std::string("Cannot make the off-screen surface: ") + SDL_GetError());
    _drawTargetFailed = true;
    return nullptr;
  }
  _device = std::make_unique<SdlRendererDevice>(renderer);
  return _device.get();
}

}  // namespace engine

#pragma once

#include <memory>

struct SDL_Surface;

namespace engine {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
/// An owned SDL surface (pixels in memory).
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace engine

#pragma once

#include "engine/render/RasterSizing.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Picture;

/// What the painter keeps between frames for one thing that draws sprites: the raster
/// size it chose for a vector picture, and the texture it drew, found again without
/// its key.
struct SpriteDrawing {
  RasterSizing sizing;
  const Picture* picture = nullptr;
  int rasterWidth = 0;
  TextureCache::Held texture;
};

}  // namespace engine

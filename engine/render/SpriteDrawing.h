#pragma once

#include "engine/render/DrawDevice.h"
#include "engine/render/RasterSizing.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Picture;

/// What the painter keeps between frames for one thing that draws sprites: the raster
/// size it chose for a vector picture, the texture it drew, found again without its
/// key, and the rectangle it drew, which a drawer that knows nothing changed draws
/// again with `Painter::DrawAgain` (most sprites stand still).
struct SpriteDrawing {
  RasterSizing sizing;
  const Picture* picture = nullptr;
  int rasterWidth = 0;
  TextureCache::Held texture;

  bool prepared = false;
  PreparedQuad quad;
  // The frame's size it was placed for.
  FrameSize preparedFrame;
};

}  // namespace engine

#pragma once

#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/render/DrawDevice.h"
#include "engine/render/RasterSizing.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Picture;
struct Sprite;

/// What the painter keeps between frames for one thing that draws sprites: the raster
/// size it chose for a vector picture, the texture it drew, found again without its
/// key, and the rectangle it drew with what it was made from, drawn again as it was
/// while nothing changes (most sprites stand still).
struct SpriteDrawing {
  RasterSizing sizing;
  const Picture* picture = nullptr;
  int rasterWidth = 0;
  TextureCache::Held texture;

  bool prepared = false;
  PreparedQuad quad;
  const Sprite* preparedSprite = nullptr;
  Affine2 preparedMap;
  Color preparedTint;
  float preparedFill = 0.0f;
  FrameSize preparedFrame;
};

}  // namespace engine

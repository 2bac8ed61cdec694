/*
 * Loads picture files and hands out ARGB8888 surfaces of them. An SVG keeps its text and is
 * rasterized anew for each request, while any other file is decoded once and copied. Whether the
 * text is empty decides which of the two a picture is.
 */
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Takes ownership of `surface`: it is returned as it is when already ARGB8888, otherwise freed
// once the converted copy exists. Null passes through, so a loader's result can be given directly.
SurfacePtr ToArgb(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SurfacePtr owned(surface);
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Height 0 lets SDL_image derive it from the aspect, and width 0 as well gives the natural size.
// The stream reads `svg` in place and is closed here, as the loader leaves it open.
SurfacePtr RasterizeSvg(const std::string& svg, int width) {
  SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (stream == nullptr) return nullptr;
  SurfacePtr raster = ToArgb(IMG_LoadSizedSVG_RW(stream, width, 0));
  SDL_RWclose(stream);
  return raster;
}

}  // namespace

std::unique_ptr<Picture> Picture::Load(const std::filesystem::path& path) {
  std::unique_ptr<Picture> picture(new Picture());
  picture->_name = path.string();
  // The match is exact, so a file ending in ".SVG" goes to the general image loader below.
  if (path.extension() == ".svg") {
    auto text = ReadFile(path);
    if (!text) {
      log::Error("Picture '" + path.string() + "' cannot be read");
      return nullptr;
    }
    picture->_svg = std::move(*text);
    // The natural size is what the rasterizer makes of the file at scale 1.
    SurfacePtr natural = RasterizeSvg(picture->_svg, 0);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
      log::Error("Picture '" + path.string() + "' is not a drawable SVG: " + SDL_GetError());
      return nullptr;
    }
    picture->_width = natural->w;
    picture->_height = natural->h;
    return picture;
  }
  picture->_pixels = ToArgb(IMG_Load(path.string().c_str()));
  if (!picture->_pixels) {
    log::Error("Picture '" + path.string() + "' cannot be decoded: " + IMG_GetError());
    return nullptr;
  }
  picture->_width = picture->_pixels->w;
  picture->_height = picture->_pixels->h;
  return picture;
}

// The caller owns the result; a copy is made of decoded pixels so that freeing or changing it
// leaves the picture intact.
SurfacePtr Picture::Rasterize(int rasterWidth) const {
  SurfacePtr raster;
  if (IsVector()) {
    raster = RasterizeSvg(_svg, rasterWidth);
  } else {
    raster.reset(SDL_DuplicateSurface(_pixels.get()));
  }
  if (!raster) log::Error("Picture '" + _name + "' cannot be rasterized at width " + std::to_string(rasterWidth) + ": " + SDL_GetError());
  return raster;
}

}  // namespace engine

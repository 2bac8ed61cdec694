#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Surface.h"

namespace engine {

/// The pixels behind sprites: an SVG drawing, rasterized at whatever scale the screen
/// needs, or a PNG, which has one size. Immutable once loaded.
class Picture {
 public:
  /// Null, with a log line, when the file cannot be read or decoded.
  static std::unique_ptr<Picture> Load(const std::filesystem::path& path);

  const std::string& Name() const { return _name; }
  bool IsVector() const { return !_svg.empty(); }
  /// The natural size in picture pixels (an SVG's own width and height).
  int Width() const { return _width; }
  int Height() const { return _height; }

  /// A raster `rasterWidth` pixels wide, the height following the aspect; null, with a
  /// log line, on failure. A PNG has only its natural size and ignores the width.
  SurfacePtr Rasterize(int rasterWidth) const;

 private:
  Picture() = default;

  std::string _name;
  std::string _svg;
  SurfacePtr _pixels;
  int _width = 0;
  int _height = 0;
};

}  // namespace engine

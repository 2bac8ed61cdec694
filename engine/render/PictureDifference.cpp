/*
 * Measures how far two pictures are apart, pixel by pixel, for checks against expected ones. Files
 * are loaded and handed to the surface comparison, which gathers a count of clearly differing
 * pixels and a mean over the colour channels. The two catch different faults: a few pixels far off
 * raise the count, a faint shift everywhere raises the mean.
 */
#include "engine/render/PictureDifference.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Surface.h"

namespace engine {

namespace {

SurfacePtr LoadArgb(const std::filesystem::path& path) {
  SurfacePtr loaded(IMG_Load(path.string().c_str()));
  if (!loaded) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Steps by the pitch in bytes, since rows may be padded beyond their pixels. The surface must have
// 32-bit pixels and x, y must lie inside it; neither is checked.
std::uint32_t At(const SDL_Surface& surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace

std::string PictureDifference::Describe() const {
  return std::to_string(differingPixels) + " of " + std::to_string(pixels) + " pixels differ, mean difference " +
         std::to_string(meanDifference);
}

// Also absent when a surface cannot be converted. Both are converted to ARGB8888 copies, so the
// inputs may have any format and stay unchanged.
std::optional<PictureDifference> ComparePictures(SDL_Surface& actual, SDL_Surface& expected) {
  if (actual.w != expected.w || actual.h != expected.h) return std::nullopt;
  SurfacePtr a(SDL_ConvertSurfaceFormat(&actual, SDL_PIXELFORMAT_ARGB8888, 0));
  SurfacePtr b(SDL_ConvertSurfaceFormat(&expected, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!a || !b) return std::nullopt;
  PictureDifference difference;
  difference.pixels = static_cast<std::size_t>(a->w) * static_cast<std::size_t>(a->h);
  double total = 0.0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const std::uint32_t p = At(*a, x, y);
      const std::uint32_t q = At(*b, x, y);
      int largest = 0;
      // Shifts 0, 8 and 16 pick blue, green and red; alpha is left out.
      for (int shift = 0; shift < 24; shift += 8) {
        const int channel = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
        largest = std::max(largest, channel);
        total += channel;
      }
      // The worst channel decides, not the sum: 32 off in all three still passes, while 33 in one
      // channel counts the pixel.
      if (largest > PictureDifference::CHANNEL_TOLERANCE) ++difference.differingPixels;
    }
  }
  // Three channels per pixel: one channel 33 off in a 2x1 picture gives 33 / 6 = 5.5.
  difference.meanDifference = total / (3.0 * static_cast<double>(difference.pixels));
  return difference;
}

std::optional<PictureDifference> ComparePictureFiles(const std::filesystem::path& actual,
                                                     const std::filesystem::path& expected, std::string& error) {
  const SurfacePtr a = LoadArgb(actual);
  const SurfacePtr b = LoadArgb(expected);
  if (!a || !b) {
    // Names the actual picture if it failed, even when both did, otherwise the expected one.
    error = (a ? expected : actual).string() + " cannot be read";
    return std::nullopt;
  }
  auto difference = ComparePictures(*a, *b);
  if (!difference) {
    error = "the pictures differ in size: " + std::to_string(a->w) + "x" + std::to_string(a->h) + " and " +
            std::to_string(b->w) + "x" + std::to_string(b->h);
  }
  return difference;
}

}  // namespace engine

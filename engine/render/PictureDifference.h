#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

/// How far two pictures of a frame are apart, as golden-picture checks judge them.
struct PictureDifference {
  /// A channel may be off by this much without the pixel counting as different: font
  /// smoothing and blending differ that little between library builds.
  static constexpr int CHANNEL_TOLERANCE = 32;
  /// The share of pixels that may differ: less than a sprite out of order or a word
  /// in the wrong place.
  static constexpr double LARGEST_DIFFERING_SHARE = 0.0003;
  static constexpr double LARGEST_MEAN_DIFFERENCE = 0.1;

  std::size_t pixels = 0;
  std::size_t differingPixels = 0;
  /// Over every channel of every pixel, 0..255.
  double meanDifference = 0.0;

  double DifferingShare() const { return pixels == 0 ? 0.0 : static_cast<double>(differingPixels) / static_cast<double>(pixels); }
  bool IsWithinTolerance() const {
    return DifferingShare() <= LARGEST_DIFFERING_SHARE && meanDifference <= LARGEST_MEAN_DIFFERENCE;
  }
  std::string Describe() const;
};

/// Compares two pictures of the same size; absent when they differ in size.
std::optional<PictureDifference> ComparePictures(SDL_Surface& actual, SDL_Surface& expected);
/// The same for two PNG files; absent, with `error` set, when one cannot be read.
std::optional<PictureDifference> ComparePictureFiles(const std::filesystem::path& actual,
                                                     const std::filesystem::path& expected, std::string& error);

}  // namespace engine

#pragma once

namespace engine {

/// Chooses, frame after frame, the raster width of a vector picture for one thing that
/// draws it. A still picture gets a raster of exactly its size on screen, so it is
/// sharp at any window size. While its size keeps changing (a zoom), a raster within
/// `REUSE_RATIO` of the size is drawn scaled, so a zoom rasterizes only every so often;
/// once the size has not changed for `SETTLE_FRAMES` frames, it is rasterized exactly.
class RasterSizing {
 public:
  static constexpr int SETTLE_FRAMES = 12;
  static constexpr float REUSE_RATIO = 1.25f;

  /// `exactWidth`: the raster width that matches the screen now. `isCached(width)`:
  /// whether a raster of that width is at hand. Returns the width to draw with.
  /// Whether the width in use is the exact one (nothing is chosen yet, too), so a
  /// picture that keeps its size keeps its raster.
  bool IsSettled() const { return _inUseWidth == _lastExactWidth; }

  template <typename IsCached>
  int Choose(int exactWidth, IsCached isCached) {
    if (exactWidth == _lastExactWidth) {
      if (_stableFrames < SETTLE_FRAMES) ++_stableFrames;
    } else {
      _lastExactWidth = exactWidth;
      _stableFrames = 0;
    }
    if (_inUseWidth != exactWidth && _inUseWidth > 0 && _stableFrames < SETTLE_FRAMES && IsClose(_inUseWidth, exactWidth) &&
        !isCached(exactWidth) && isCached(_inUseWidth)) {
      return _inUseWidth;
    }
    _inUseWidth = exactWidth;
    return exactWidth;
  }

 private:
  static bool IsClose(int a, int b) {
    const float larger = static_cast<float>(a > b ? a : b);
    const float smaller = static_cast<float>(a > b ? b : a);
    return larger <= smaller * REUSE_RATIO;
  }

  int _lastExactWidth = 0;
  int _stableFrames = 0;
  int _inUseWidth = 0;
};

}  // namespace engine

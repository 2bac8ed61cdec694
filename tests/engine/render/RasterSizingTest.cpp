#include "engine/render/RasterSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine {
namespace {

TEST(RasterSizing, AStillPictureGetsItsExactSize) {
  RasterSizing sizing;
  std::set<int> cached;
  auto isCached = [&](int width) { return cached.count(width) > 0; };
  EXPECT_EQ(sizing.Choose(300, isCached), 300);
  cached.insert(300);
  EXPECT_EQ(sizing.Choose(300, isCached), 300);
  // A window made larger: the new size at once, as nothing is changing any more.
  for (int frame = 0; frame < RasterSizing::SETTLE_FRAMES; ++frame) sizing.Choose(300, isCached);
  EXPECT_EQ(sizing.Choose(400, isCached), 400);
}

TEST(RasterSizing, AZoomRasterizesNowAndThenAndSettlesOnTheExactSize) {
  RasterSizing sizing;
  std::set<int> cached;
  auto isCached = [&](int width) { return cached.count(width) > 0; };
  std::set<int> made;
  // Two seconds of a camera zooming out from 800 to 400 pixels wide.
  for (int frame = 0; frame <= 120; ++frame) {
    const int exact = static_cast<int>(std::lround(800.0 - 400.0 * frame / 120.0));
    const int width = sizing.Choose(exact, isCached);
    if (!isCached(width)) made.insert(width);
    cached.insert(width);
    EXPECT_LE(std::max(width, exact), std::lround(std::min(width, exact) * RasterSizing::REUSE_RATIO) + 1);
  }
  EXPECT_LE(made.size(), 5u);
  int last = 0;
  for (int frame = 0; frame <= RasterSizing::SETTLE_FRAMES; ++frame) last = sizing.Choose(400, isCached);
  EXPECT_EQ(last, 400);
}

}  // namespace
}  // namespace engine

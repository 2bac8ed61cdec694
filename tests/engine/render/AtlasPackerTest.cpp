/*
 * Checks the atlas packer through its places alone: pictures go in by size, come back as a page
 * and a position, and are freed with that same place and size. A position is that of the picture
 * itself, so its border lies outside it and has to fit on the page too.
 */
#include "engine/render/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine {
namespace {

constexpr int B = AtlasPacker::BORDER;

struct Placed {
  AtlasPacker::Place place;
  int width;
  int height;
};

// The rooms of two pictures, borders included, share no pixel.
bool Overlap(const Placed& a, const Placed& b) {
  if (a.place.page != b.place.page) return false;
  // Strict comparisons let rooms touch: with a border of 1, a picture 10 wide at x 1 has a room
  // ending before 12, and a neighbour at 13 starts its own there.
  return a.place.x - B < b.place.x + b.width + B && b.place.x - B < a.place.x + a.width + B &&
         a.place.y - B < b.place.y + b.height + B && b.place.y - B < a.place.y + a.height + B;
}

TEST(AtlasPacker, PicturesOfManySizesNeverShareAPixelAndStayOnTheirPage) {
  AtlasPacker packer(256, 4);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> side(1, 60);
  std::vector<Placed> placed;
  for (int i = 0; i < 400; ++i) {
    const int width = side(random);
    const int height = side(random);
    const auto place = packer.Allocate(width, height);
    // A refusal is expected once the pages fill up; it also skips the freeing below.
    if (!place) continue;
    const Placed now{*place, width, height};
    EXPECT_GE(now.place.x - B, 0);
    EXPECT_GE(now.place.y - B, 0);
    EXPECT_LE(now.place.x + width + B, 256);
    EXPECT_LE(now.place.y + height + B, 256);
    for (const Placed& other : placed) ASSERT_FALSE(Overlap(now, other)) << i;
    placed.push_back(now);
    // Now and then one goes, and its room is taken again.
    if (i % 5 == 4) {
      packer.Free(placed.front().place, placed.front().width, placed.front().height);
      placed.erase(placed.begin());
    }
  }
  EXPECT_EQ(packer.PageCount(), 4);
  // Without this, a packer that refused nearly everything would pass the loop.
  EXPECT_GT(placed.size(), 100u);
}

TEST(AtlasPacker, AFreedRoomIsTakenByAPictureThatFitsInIt) {
  AtlasPacker packer(64, 1);
  const auto first = packer.Allocate(20, 20);
  ASSERT_TRUE(first);
  packer.Free(*first, 20, 20);
  // Asked for while the freed room is still empty: one pixel too wide, it must go elsewhere.
  const auto larger = packer.Allocate(21, 20);
  ASSERT_TRUE(larger);
  EXPECT_NE(*larger, *first);
  const auto smaller = packer.Allocate(18, 19);
  ASSERT_TRUE(smaller);
  EXPECT_EQ(*smaller, *first);
}

TEST(AtlasPacker, RefusesWhatCannotFit) {
  AtlasPacker packer(32, 2);
  EXPECT_FALSE(packer.Allocate(31, 4)) << "wider than a page with its border";
  EXPECT_FALSE(packer.Allocate(0, 4));
  // 30 plus a border of 1 on both sides fills the 32 exactly, where 31 would need 33.
  ASSERT_TRUE(packer.Allocate(30, 30));
  const auto second = packer.Allocate(30, 30);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->page, 1);
  EXPECT_FALSE(packer.Allocate(30, 30)) << "both pages are full";
  EXPECT_EQ(packer.PageCount(), 2);
}

}  // namespace
}  // namespace engine

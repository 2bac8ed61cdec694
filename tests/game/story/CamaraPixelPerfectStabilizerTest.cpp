// The game camera on whole world units: x and y to the nearest whole number with halves
// to the even one, z cut toward zero.
#include "game/story/CamaraPixelPerfectStabilizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct RoundingCase {
  engine::Vector3 proposed;
  engine::Vector3 expected;
};

TEST(CamaraPixelPerfectStabilizer, RoundsXAndYHalfToEvenAndTruncatesZ) {
  const RoundingCase cases[] = {
      {{12.5f, -3.5f, -10.7f}, {12.0f, -4.0f, -10.0f}},
      {{13.5f, 2.4f, 0.0f}, {14.0f, 2.0f, 0.0f}},
      {{-2.5f, -1.5f, 10.7f}, {-2.0f, -2.0f, 10.0f}},
      {{2.6f, -2.6f, 3.99f}, {3.0f, -3.0f, 3.0f}},
      {{0.49f, -0.51f, -0.99f}, {0.0f, -1.0f, 0.0f}},
      {{-225.5f, 460.5f, -1.0f}, {-226.0f, 460.0f, -1.0f}},
  };
  CamaraPixelPerfectStabilizer stabilizer(999);
  for (const RoundingCase& row : cases) {
    SCOPED_TRACE(testing::Message() << row.proposed.x << ", " << row.proposed.y << ", " << row.proposed.z);
    EXPECT_EQ(stabilizer.OverridePosition(1.0f / 60.0f, row.proposed), row.expected);
  }
}

TEST(CamaraPixelPerfectStabilizer, NegativeFractionsBelowAHalfBecomeNegativeZero) {
  CamaraPixelPerfectStabilizer stabilizer(999);
  const engine::Vector3 result = stabilizer.OverridePosition(0.0f, {-0.5f, -0.4f, -0.7f});
  EXPECT_EQ(result, engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_TRUE(std::signbit(result.x));
  EXPECT_TRUE(std::signbit(result.y));
  EXPECT_TRUE(std::signbit(result.z));
}

}  // namespace

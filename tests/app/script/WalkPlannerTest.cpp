#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/script/WalkPlanner.h"

namespace app {
namespace {

using engine::Bounds2D;
using engine::Vector2;

constexpr float RADIUS = 14.0f;
constexpr float CELL = 4.0f;
// The clearance the walk uses: every point of a free cell keeps the radius.
constexpr float CLEARANCE = RADIUS + CELL * 0.7072f + 1.0f;

// A room of 400 x 200 with walls 20 thick, and a wall across its middle with a gap at
// the top.
struct Room {
  Bounds2D area{{0.0f, 0.0f}, {240.0f, 140.0f}};
  std::vector<Bounds2D> walls{
      {{0.0f, 110.0f}, {220.0f, 10.0f}},   // top
      {{0.0f, -110.0f}, {220.0f, 10.0f}},  // bottom
      {{-210.0f, 0.0f}, {10.0f, 120.0f}},  // left
      {{210.0f, 0.0f}, {10.0f, 120.0f}},   // right
      {{0.0f, -30.0f}, {10.0f, 70.0f}},    // middle, from the bottom up to y = 40
  };

  WalkPlanner Planner(float clearance = CLEARANCE) const {
    WalkPlanner planner(area, CELL, clearance);
    for (const Bounds2D& wall : walls) planner.AddBox(wall);
    return planner;
  }
};

float DistanceToBox(Vector2 point, const Bounds2D& box) {
  const float dx = std::max(std::fabs(point.x - box.center.x) - box.extents.x, 0.0f);
  const float dy = std::max(std::fabs(point.y - box.center.y) - box.extents.y, 0.0f);
  return std::sqrt(dx * dx + dy * dy);
}

// The least distance between the walker's middle and any wall along the whole way.
float LeastClearanceAlong(Vector2 start, const std::vector<Vector2>& way, const std::vector<Bounds2D>& walls) {
  float least = INFINITY;
  Vector2 from = start;
  for (const Vector2 to : way) {
    for (int i = 0; i <= 200; ++i) {
      const Vector2 point = from + (to - from) * (static_cast<float>(i) / 200.0f);
      for (const Bounds2D& wall : walls) least = std::min(least, DistanceToBox(point, wall));
    }
    from = to;
  }
  return least;
}

TEST(WalkPlanner, OpenGroundIsOneStraightLeg) {
  const Room room;
  const auto way = room.Planner().FindPath({-150.0f, -50.0f}, {-60.0f, 20.0f});
  ASSERT_TRUE(way.has_value());
  ASSERT_EQ(way->size(), 1u);
  EXPECT_EQ(way->back(), Vector2(-60.0f, 20.0f));
}

TEST(WalkPlanner, GoesRoundAWallThroughTheGapKeepingTheRadius) {
  const Room room;
  const Vector2 start{-150.0f, -50.0f};
  const Vector2 goal{150.0f, -50.0f};
  const auto way = room.Planner().FindPath(start, goal);
  ASSERT_TRUE(way.has_value());
  EXPECT_EQ(way->back(), goal);
  EXPECT_GE(way->size(), 3u);
  // It climbs above the middle wall's top (y = 40) to cross it.
  const bool crossesAbove = std::any_of(way->begin(), way->end(), [](Vector2 point) { return point.y > 40.0f; });
  EXPECT_TRUE(crossesAbove);
  EXPECT_GE(LeastClearanceAlong(start, *way, room.walls), RADIUS);
}

TEST(WalkPlanner, EnclosedGoalHasNoWay) {
  Room room;
  // Close the gap above the middle wall.
  room.walls.push_back({{0.0f, 70.0f}, {10.0f, 40.0f}});
  const WalkPlanner planner = room.Planner();
  EXPECT_TRUE(planner.IsFree({150.0f, -50.0f}));
  EXPECT_FALSE(planner.FindPath({-150.0f, -50.0f}, {150.0f, -50.0f}).has_value());
}

TEST(WalkPlanner, AGapNarrowerThanTheClearanceIsClosedButOpenAtTheBareRadius) {
  Room room;
  // Leave 34 units between the middle wall's top and the top wall: more than his
  // diameter (28), less than twice the full clearance.
  room.walls.back() = {{0.0f, -17.0f}, {10.0f, 83.0f}};
  EXPECT_FALSE(room.Planner().FindPath({-150.0f, -50.0f}, {150.0f, -50.0f}).has_value());
  EXPECT_TRUE(room.Planner(RADIUS + 1.0f).FindPath({-150.0f, -50.0f}, {150.0f, -50.0f}).has_value());
}

TEST(WalkPlanner, AGoalInsideASolidShapeIsNotFreeAndItsNearestFreePointIsBeside) {
  WalkPlanner planner({{0.0f, 0.0f}, {200.0f, 200.0f}}, CELL, CLEARANCE);
  planner.AddCircle({{50.0f, 0.0f}, 20.0f});
  planner.AddBox({{-50.0f, 0.0f}, {20.0f, 20.0f}});
  for (const Vector2 inside : {Vector2{50.0f, 0.0f}, Vector2{-50.0f, 0.0f}}) {
    SCOPED_TRACE(inside.x);
    EXPECT_FALSE(planner.IsFree(inside));
    EXPECT_FALSE(planner.FindPath({0.0f, 100.0f}, inside).has_value());
    const auto beside = planner.NearestFree(inside);
    ASSERT_TRUE(beside.has_value());
    EXPECT_TRUE(planner.IsFree(*beside));
    // Just outside the shape grown by the clearance: 20 + clearance from the middle.
    EXPECT_NEAR(Vector2::Distance(*beside, inside), 20.0f + CLEARANCE, CELL);
    EXPECT_TRUE(planner.FindPath({0.0f, 100.0f}, *beside).has_value());
  }
}

TEST(WalkPlanner, AStartPressedAgainstAWallStepsOffItFirst) {
  const Room room;
  // 13.5 units from the left wall's face: closer than his radius, not inside the wall.
  const Vector2 start{-186.5f, 0.0f};
  const WalkPlanner planner = room.Planner();
  ASSERT_FALSE(planner.IsFree(start));
  const auto way = planner.FindPath(start, {-100.0f, 0.0f});
  ASSERT_TRUE(way.has_value());
  ASSERT_GE(way->size(), 1u);
  EXPECT_TRUE(planner.IsFree(way->front()));
  EXPECT_LE(Vector2::Distance(way->front(), start), CLEARANCE - 13.5f + CELL);
}

TEST(WalkPlanner, NeverSlipsDiagonallyBetweenTwoCornersAndNeverLeavesTheArea) {
  // Three by three cells of 10; the cells right of and above the start are solid.
  WalkPlanner planner({{15.0f, 15.0f}, {15.0f, 15.0f}}, 10.0f, 0.1f);
  planner.AddBox({{15.0f, 5.0f}, {1.0f, 1.0f}});
  planner.AddBox({{5.0f, 15.0f}, {1.0f, 1.0f}});
  EXPECT_TRUE(planner.IsFree({15.0f, 15.0f}));
  EXPECT_FALSE(planner.FindPath({5.0f, 5.0f}, {15.0f, 15.0f}).has_value());
  EXPECT_FALSE(planner.IsFree({-1.0f, 5.0f}));
  EXPECT_FALSE(planner.IsFree({5.0f, 31.0f}));
}

}  // namespace
}  // namespace app

/*
 * Checks where a spawn area puts an object that arrives at it, one table row per test. The area's
 * own position gives the coordinate across the line and the depth, while the object keeps its
 * coordinate along the line, clamped between the two end points. Each row builds its own area and
 * object, places the object once and compares the whole position.
 */
#include <gtest/gtest.h>

#include "game/story/SpawnArea.h"
#include "game/story/StoryFixture.h"

namespace {

struct SpawnCase {
  const char* name;
  bool horizontal;
  float begin, end;
  bool secondary;
  float secondaryBegin, secondaryEnd;
  engine::Vector3 spawn;
  engine::Vector3 arriving;
  engine::Vector3 placed;
};

class SpawnAreaTest : public StoryTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnAreaTest, PlacesTheArrivingObjectOnTheNearestLine) {
  const SpawnCase& c = GetParam();
  engine::GameObject& spawn = engine.CreateGameObject("SpawnLeft");
  spawn.GetTransform().SetPosition(c.spawn);
  SpawnArea& area = spawn.AddComponent<SpawnArea>();
  area.IsHorizontal = c.horizontal;
  area.BeginningPoint = c.begin;
  area.EndPoint = c.end;
  area.EnableSecondaryArea = c.secondary;
  area.SecondaryBeginningPoint = c.secondaryBegin;
  area.SecondaryEndPoint = c.secondaryEnd;
  engine::GameObject& item = engine.CreateGameObject("Husband");
  item.GetTransform().SetPosition(c.arriving);

  area.PlaceInside(item);

  EXPECT_EQ(item.GetTransform().Position(), c.placed);
}

// With a second line from 60 to 120, an arrival at x 80 is 30 past the first line's end but on the
// second, so it stays at 80. At x 55 both lines are 5 away and the first wins with 50. The last
// row swaps the ends, and a height of 300 still clamps to 110.
INSTANTIATE_TEST_SUITE_P(
    Lines, SpawnAreaTest,
    testing::Values(
        SpawnCase{"ClampedToTheEnd", true, -50, 50, false, 0, 0, {0, 10, 0}, {80, -3, 7}, {50, 10, 0}},
        SpawnCase{"TheSecondLineIsCloser", true, -50, 50, true, 60, 120, {0, 10, 0}, {80, -3, 7}, {80, 10, 0}},
        SpawnCase{"ATieKeepsTheFirstLine", true, -50, 50, true, 60, 120, {0, 10, 0}, {55, 0, 0}, {50, 10, 0}},
        SpawnCase{"InsideTheLine", true, -50, 50, false, 0, 0, {0, 10, 0}, {-20, 99, 0}, {-20, 10, 0}},
        SpawnCase{"BelowTheBeginning", false, -110, 110, false, 0, 0, {-450, 0, 0}, {500, -300, 0}, {-450, -110, 0}},
        SpawnCase{"KeepsHisHeight", false, -110, 110, false, 0, 0, {-450, 0, 0}, {500, 42, 3}, {-450, 42, 0}},
        SpawnCase{"ALineWrittenBackwards", false, 110, -110, false, 0, 0, {-450, 0, 0}, {0, 300, 0}, {-450, 110, 0}}),
    [](const testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

}  // namespace

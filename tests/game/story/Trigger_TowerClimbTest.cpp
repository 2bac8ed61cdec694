// The tower zone swaps the colliders that hold Jonas and the sorters that draw him:
// grounded outside, inside while he climbs, the platform's after he leaves at the top.
#include "game/story/Trigger_TowerClimb.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/story/DepthSorter.h"
#include "tests/game/story/JonasFixture.h"

namespace {

constexpr engine::Vector2 INSIDE{0, 0};
constexpr engine::Vector2 AWAY{0, -500};

/// What the zone switches: the colliders of each list and the two sorters.
struct TowerState {
  bool grounded;
  // Despite its name this is on when he has left at the top and stands on the platform; while he
  // is in the tower it is off and `inside` holds him.
  bool climbing;
  bool inside;
  // At most one of the two sorters is on: the tower's on the ground, the beast's on the platform,
  // and neither inside.
  bool towerSorter;
  bool beastSorter;
  bool operator==(const TowerState&) const = default;
};

// Lets a failed comparison print the five switches by name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TowerState& s) {
  return out << "grounded " << s.grounded << ", climbing " << s.climbing << ", inside " << s.inside
             << ", tower sorter " << s.towerSorter << ", beast sorter " << s.beastSorter;
}

constexpr TowerState ON_THE_GROUND{true, false, false, true, false};
constexpr TowerState IN_THE_TOWER{false, false, true, false, false};
constexpr TowerState ON_THE_PLATFORM{false, true, false, false, true};

class Trigger_TowerClimbTest : public JonasTest {
 protected:
  // Loading in the constructor means that each test begins with the scene's zone already active
  // and its starting state applied.
  Trigger_TowerClimbTest() { LoadScene("StoryTower"); }

  bool ColliderOn(const char* name) { return Find<engine::Collider2D>(name).IsEnabled(); }
  bool SorterOn(const char* name) { return Find<DepthSorter>(name).IsEnabled(); }

  TowerState State() {
    // The fence stands for the whole grounded list. Should the rock disagree, the test is marked
    // as failed but the state is still returned.
    const bool fence = ColliderOn("Ground Fence");
    EXPECT_EQ(ColliderOn("Ground Rock"), fence) << "the grounded list switches together";
    return {fence, ColliderOn("Ledge"), ColliderOn("Inner Wall"), SorterOn("Tower"), SorterOn("Beast")};
  }
};

TEST_F(Trigger_TowerClimbTest, BecomingActivePutsHimOnTheGround) { EXPECT_EQ(State(), ON_THE_GROUND); }

TEST_F(Trigger_TowerClimbTest, EnteringHoldsHimInsideAndDrawsTheTowerBehind) {
  SpawnHusband(INSIDE);
  EXPECT_EQ(State(), IN_THE_TOWER);
  // With the tower's sorter off, nothing else sets its order, so the zone itself has to put the
  // tower at 0.
  EXPECT_EQ(Find<engine::SpriteRenderer>("Tower").SortingOrder(), 0);
}

TEST_F(Trigger_TowerClimbTest, LeavingAtTheTopPutsHimOnThePlatformAndAnyOtherWayOnTheGround) {
  struct Case {
    const char* side;
    engine::Vector2 leftTo;
    TowerState expected;
  };
  // Leaving to (80, 30) ends above the zone's centre but mostly to the side, so being higher than
  // the centre is not enough to count as leaving at the top.
  const std::vector<Case> cases = {
      {"top", {0, 80}, ON_THE_PLATFORM},
      {"bottom", {0, -80}, ON_THE_GROUND},
      {"left", {-80, 0}, ON_THE_GROUND},
      {"right, a little high", {80, 30}, ON_THE_GROUND},
  };
  Husband& husband = SpawnHusband(AWAY);
  engine::GameObject& zone = Find("Tower Zone");
  for (const Case& c : cases) {
    // Each climb starts from the zone as it becomes active.
    zone.SetActive(false);
    zone.SetActive(true);
    Teleport(husband, INSIDE);
    // Checked before he leaves, because an exit to the ground proves nothing unless the entry had
    // switched the state first.
    ASSERT_EQ(State(), IN_THE_TOWER) << c.side;
    Teleport(husband, c.leftTo);
    EXPECT_EQ(State(), c.expected) << c.side;
    // Moves him well clear, so that the zone is switched off and on for the next row without him
    // near it.
    Teleport(husband, AWAY);
  }
}

TEST_F(Trigger_TowerClimbTest, ListedObjectsWithoutAColliderAndMissingSortersAreNamed) {
  engine::GameObject& zone = engine.CreateGameObject("Bare Tower");
  engine::GameObject& post = engine.CreateGameObject("Post");
  // Switched off before the component is added, so that its list can be filled before activation,
  // the moment at which the lists are applied and gaps are reported.
  zone.SetActive(false);
  auto& tower = zone.AddComponent<Trigger_TowerClimb>();
  // The post has no collider and both sorters stay unset, so one activation must report three
  // separate gaps and still get through.
  tower.ColliderToEnableGrounded = {&post};
  zone.SetActive(true);
  EXPECT_EQ(LogCount("Trigger_TowerClimb: Bare Tower: Post has no collider to switch!"), 1);
  EXPECT_EQ(LogCount("Trigger_TowerClimb: Bare Tower has no tower depth sorter!"), 1);
  EXPECT_EQ(LogCount("Trigger_TowerClimb: Bare Tower has no beast depth sorter!"), 1);
}

}  // namespace

// Zones and the husband's one active zone, with real physics: entering makes a zone
// active (the one held hears its exit first), only the zone held lets him go, and a zone
// that goes inactive lets him go too.
#include "game/story/BaseTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/story/JonasFixture.h"

namespace {

using Journal = std::vector<std::string>;

// Zone A covers -100 < x < 100 around the origin, zone B 50 < x < 250; his feet reach 14.
constexpr engine::Vector2 IN_A{-50, 0};
constexpr engine::Vector2 IN_BOTH{75, 10};
constexpr engine::Vector2 IN_B{125, 10};
constexpr engine::Vector2 NOWHERE{400, 0};

class BaseTriggerTest : public JonasTest {
 protected:
  BaseTriggerTest() { LoadScene("StoryZones"); }

  BaseTrigger* Zone(const char* name) { return Find(name).GetComponent<BaseTrigger>(); }
};

TEST_F(BaseTriggerTest, EnteringBWhileAIsHeldMovesTheHoldToBAndLeavingAChangesNothing) {
  Husband& husband = SpawnHusband(IN_A);
  EXPECT_EQ(TakeJournal(), (Journal{"Zone A enter Left"}));
  EXPECT_EQ(husband.ActiveTrigger(), Zone("Zone A"));

  Teleport(husband, IN_BOTH);
  // Each side is taken against the zone's own position: right of A, left of B.
  EXPECT_EQ(TakeJournal(), (Journal{"Zone A exit Right", "Zone B enter Left"}));
  EXPECT_EQ(husband.ActiveTrigger(), Zone("Zone B"));

  Teleport(husband, IN_B);
  EXPECT_EQ(TakeJournal(), Journal{});
  EXPECT_EQ(husband.ActiveTrigger(), Zone("Zone B"));

  Teleport(husband, NOWHERE);
  EXPECT_EQ(TakeJournal(), (Journal{"Zone B exit Right"}));
  EXPECT_EQ(husband.ActiveTrigger(), nullptr);
}

TEST_F(BaseTriggerTest, LeavingTheZoneHeldLeavesNoneActiveThoughHeIsStillInAnother) {
  Husband& husband = SpawnHusband(IN_A);
  Teleport(husband, IN_BOTH);
  TakeJournal();
  Teleport(husband, IN_A);
  EXPECT_EQ(TakeJournal(), (Journal{"Zone B exit Left"}));
  EXPECT_EQ(husband.ActiveTrigger(), nullptr);
}

TEST_F(BaseTriggerTest, AZoneThatBecomesInactiveLetsHimGo) {
  Husband& husband = SpawnHusband(IN_A);
  TakeJournal();
  Find("Zone A").SetActive(false);
  EXPECT_EQ(TakeJournal(), (Journal{"Zone A exit Left"}));
  EXPECT_EQ(husband.ActiveTrigger(), nullptr);
}

TEST_F(BaseTriggerTest, AZoneThatBecomesInactiveKeepsAnotherZoneHeld) {
  Husband& husband = SpawnHusband(IN_BOTH);
  // Both report in the same step; whichever came last holds him.
  BaseTrigger* held = husband.ActiveTrigger();
  ASSERT_NE(held, nullptr);
  engine::GameObject& other = held == Zone("Zone A") ? Find("Zone B") : Find("Zone A");
  TakeJournal();
  other.SetActive(false);
  EXPECT_EQ(TakeJournal(), Journal{});
  EXPECT_EQ(husband.ActiveTrigger(), held);
}

TEST_F(BaseTriggerTest, OtherBodiesPassThroughWithoutATrace) {
  engine::GameObject& crate = engine.CreateGameObject("Crate");
  auto& body = crate.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(0);
  crate.AddComponent<engine::CircleCollider2D>().SetRadius(10);
  crate.GetTransform().SetPosition({IN_A.x, IN_A.y, 0});
  Settle();
  EXPECT_EQ(TakeJournal(), Journal{});
}

}  // namespace

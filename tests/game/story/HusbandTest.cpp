// Jonas walking: facing and walking state from the input, per-axis blocking by ray casts
// from the edge of his feet, and the side of a zone he stands on.
#include "game/story/Husband.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/story/JonasFixture.h"

namespace {

using engine::Vector2;

class HusbandTest : public JonasTest {
 protected:
  HusbandTest() : husband(SpawnHusband({0, 0})) {}

  /// A box in the world; solid unless it is a trigger.
  engine::GameObject& Box(const std::string& name, Vector2 at, Vector2 size, bool isTrigger = false) {
    engine::GameObject& box = engine.CreateGameObject(name);
    box.GetTransform().SetPosition({at.x, at.y, 0});
    auto& collider = box.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(size);
    collider.SetTrigger(isTrigger);
    return box;
  }

  /// Applies one frame's input and gives the step he took (the physics writes his
  /// position back in metres, so he rarely stands on a whole number).
  Vector2 StepOf(Husband& walker, Vector2 input) {
    const Vector2 from = Position(walker);
    walker.ApplyMovement(input);
    return Position(walker) - from;
  }

  engine::Animator& Animator() const { return *husband.GetComponent<engine::Animator>(); }
  bool IsFlipped() const { return husband.GetComponent<engine::SpriteRenderer>()->FlipX(); }

  Husband& husband;
};

TEST_F(HusbandTest, FacesTheWayOfTheLastHorizontalInputAndWalksWhileThereIsAny) {
  struct Step {
    Vector2 input;
    Directions facing;
    bool walking;
  };
  // In order: each row starts from the state the row before left.
  const std::vector<Step> steps = {
      {{0, 0}, Directions::Up, false},      // he starts facing up, standing
      {{0, 1}, Directions::Up, true},       // vertical input keeps the facing
      {{1, 0}, Directions::Right, true},
      {{-0.3f, 0}, Directions::Left, true},
      {{0, -1}, Directions::Left, true},
      {{0, 0}, Directions::Left, false},
      {{1e-5f, 0}, Directions::Right, true},  // squared length 1e-10: still walking
      {{-1e-6f, 0}, Directions::Left, false},  // turns, but too small to walk
  };
  RunFrames(1);
  for (const Step& step : steps) {
    husband.ApplyMovement(step.input);
    const std::string row = "input (" + std::to_string(step.input.x) + ", " + std::to_string(step.input.y) + ")";
    EXPECT_EQ(husband.CharacterDirection(), step.facing) << row;
    EXPECT_EQ(husband.IsWalking(), step.walking) << row;
    EXPECT_EQ(Animator().GetBool("IsWalking"), step.walking) << row;
    EXPECT_EQ(IsFlipped(), step.facing == Directions::Left) << row;
    if (step.facing != Directions::Up) {
      EXPECT_EQ(Animator().GetInteger("Direction"), static_cast<int>(step.facing)) << row;
    }
  }
}

TEST_F(HusbandTest, TurningLeftFromRightFlipsTheSpriteAndSetsDirectionOne) {
  RunFrames(1);
  husband.ApplyMovement({1, 0});
  ASSERT_FALSE(IsFlipped());
  husband.ApplyMovement({-0.3f, 0});
  EXPECT_EQ(husband.CharacterDirection(), Directions::Left);
  EXPECT_TRUE(IsFlipped());
  EXPECT_EQ(Animator().GetInteger("Direction"), 1);
}

TEST_F(HusbandTest, TheAnimatorAndTheSpriteAreWrittenOnlyWhenFacingOrWalkingChange) {
  RunFrames(1);
  husband.ApplyMovement({1, 0});
  // Someone else's values stay while his own do not change.
  Animator().SetInteger("Direction", 99);
  Animator().SetBool("IsWalking", false);
  husband.GetComponent<engine::SpriteRenderer>()->SetFlipX(true);
  husband.ApplyMovement({0.5f, 0.5f});
  EXPECT_EQ(Animator().GetInteger("Direction"), 99);
  EXPECT_FALSE(Animator().GetBool("IsWalking"));
  EXPECT_TRUE(IsFlipped());
}

TEST_F(HusbandTest, ZeroInputLeavesHimWhereHeIs) {
  RunFrames(1);
  EXPECT_EQ(StepOf(husband, {0, 0}), (Vector2{0, 0}));
  EXPECT_FALSE(husband.IsWalking());
  EXPECT_NEAR(StepOf(husband, {0, 1}).y, STEP_Y, 1e-4f);
}

TEST_F(HusbandTest, ASolidColliderWithinOneStepCancelsOnlyThatAxis) {
  struct Case {
    const char* name;
    Vector2 input;
    // A box of 10 x 200 (or 200 x 10 when `across`), solid or a trigger.
    Vector2 boxAt;
    bool across;
    bool isTrigger;
    Vector2 expected;
  };
  // His feet reach 14 from his centre; one frame's step is (2, 1).
  const std::vector<Case> cases = {
      {"open ground", {1, 1}, {500, 500}, false, false, {STEP_X, STEP_Y}},
      {"a wall 1 unit to the right", {1, 1}, {20, 0}, false, false, {0, STEP_Y}},
      {"a wall 3 units to the right", {1, 1}, {22, 0}, false, false, {STEP_X, STEP_Y}},
      {"a trigger 1 unit to the right", {1, 1}, {20, 0}, false, true, {STEP_X, STEP_Y}},
      {"a wall 1 unit to the left", {-1, 1}, {-20, 0}, false, false, {0, STEP_Y}},
      {"a floor 0.5 below", {-1, -1}, {0, -19.5f}, true, false, {-STEP_X, 0}},
      {"a floor 0.5 below, moving up", {1, 1}, {0, -19.5f}, true, false, {STEP_X, STEP_Y}},
  };
  for (const Case& c : cases) {
    husband.GetTransform().SetPosition({0, 0, 0});
    engine::GameObject& box = Box(c.name, c.boxAt, c.across ? Vector2{200, 10} : Vector2{10, 200}, c.isTrigger);
    Settle();
    const Vector2 step = StepOf(husband, c.input);
    EXPECT_NEAR(step.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(step.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_TRUE(husband.IsWalking()) << c.name;
    engine.DestroyImmediate(box);
  }
}

TEST_F(HusbandTest, HisOwnCollidersNeverBlockHimButASolidOneBehindThemDoes) {
  // Long steps, so that shapes can lie apart (each box has a skin of half a unit) and
  // still within one step: 10 units a frame.
  husband.Speed = {500, 50};
  // A second solid shape of his own just ahead of his feet: the ray crosses it first.
  auto& own = husband.GetGameObject().AddComponent<engine::BoxCollider2D>();
  own.SetSize({2, 4});
  own.SetOffset({16, 0});
  Settle();
  EXPECT_NEAR(StepOf(husband, {1, 0}).x, 10.0f, 1e-4f);

  husband.GetTransform().SetPosition({0, 0, 0});
  Box("Wall", {22, 0}, {2, 200});  // 7 ahead of his feet, behind his own box
  Settle();
  EXPECT_EQ(StepOf(husband, {1, 0}), (Vector2{0, 0}));
}

TEST_F(HusbandTest, WithTimeStoppedHeDoesNotMoveButStillTurnsAndWalks) {
  engine.GetTime().SetTimeScale(0.0);
  RunFrames(1);
  EXPECT_EQ(StepOf(husband, {-1, 1}), (Vector2{0, 0}));
  EXPECT_TRUE(husband.IsWalking());
  EXPECT_EQ(husband.CharacterDirection(), Directions::Left);
}

TEST_F(HusbandTest, TheSideOfAnObjectIsVerticalOnlyWhenHeIsFurtherOffVertically) {
  struct Case {
    Vector2 him;
    Vector2 other;
    Directions expected;
  };
  const std::vector<Case> cases = {
      {{10, 0}, {0, 0}, Directions::Right},  // level, to the right
      {{-10, 0}, {0, 0}, Directions::Left},
      {{0, 10}, {0, 0}, Directions::Up},
      {{0, -10}, {0, 0}, Directions::Down},
      {{3, 10}, {0, 0}, Directions::Up},
      {{5, 5}, {0, 0}, Directions::Right},  // on the diagonal: the horizontal side
      {{-5, 5}, {0, 0}, Directions::Left},
      {{5, -5}, {0, 0}, Directions::Right},
      {{-5, -5}, {0, 0}, Directions::Left},
      {{7, 3}, {7, 3}, Directions::Left},  // the same place: equal x gives Left
      {{40, 12}, {30, 2}, Directions::Right},
      {{30, -9}, {31, 2}, Directions::Down},
  };
  engine::GameObject& other = engine.CreateGameObject("Other");
  for (const Case& c : cases) {
    husband.GetTransform().SetPosition({c.him.x, c.him.y, 0});
    other.GetTransform().SetPosition({c.other.x, c.other.y, 5});
    EXPECT_EQ(husband.CalculateHusbandDirection(other), c.expected)
        << "him (" << c.him.x << ", " << c.him.y << "), other (" << c.other.x << ", " << c.other.y << ")";
  }
}

TEST_F(HusbandTest, WritingTheZoneHeldAgainGivesItAnExitAndAnEnter) {
  LoadScene("StoryZones");
  Settle();
  ASSERT_EQ(TakeJournal(), (std::vector<std::string>{"Zone A enter Left"}));
  BaseTrigger* zone = husband.ActiveTrigger();
  husband.SetActiveTrigger(zone);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Zone A exit Left", "Zone A enter Left"}));
  EXPECT_EQ(husband.ActiveTrigger(), zone);
}

TEST_F(HusbandTest, HeRegistersHimselfAsTheHusbandReplacingTheOneBefore) {
  EXPECT_EQ(GameManager::GetHusband(), &husband);
  engine::GameObject* second = engine.Instantiate("Husband");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GameManager::GetHusband(), second->GetComponent<Husband>());
}

TEST_F(HusbandTest, WithoutHisCircleHeWalksUnblockedAndTheLogNamesWhatIsMissing) {
  engine::GameObject& bare = engine.CreateGameObject("Bare");
  bare.AddComponent<Husband>();
  EXPECT_TRUE(log.Contains("Husband: Bare has no circle collider; nothing stops him!"));
  EXPECT_TRUE(log.Contains("Husband: Bare has no animator"));
  Husband& walker = *bare.GetComponent<Husband>();
  Box("Wall", {20, 0}, {10, 200});
  Settle();
  EXPECT_NEAR(StepOf(walker, {1, 0}).x, walker.Speed.x * static_cast<float>(FRAME_SECONDS), 1e-4f);
  EXPECT_EQ(walker.CharacterDirection(), Directions::Right);
}

}  // namespace

// The transparency aid: T switches it once per press for every area, and while it is on
// the scenery Jonas stands behind turns half transparent.
#include "game/story/TransparencySorter.h"

#include <gtest/gtest.h>

#include "engine/input/InputCodes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/FrameworkFixture.h"
#include "game/story/Constants.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"

namespace {

// The colour the wall has when loaded. The aid writes the full or half alpha constant over it, so
// a wall that is still red was never touched.
constexpr engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Vector3 OUTSIDE{0.0f, -200.0f, 0.0f};
constexpr engine::Vector3 BEHIND_WALL{0.0f, 100.0f, 0.0f};

class TransparencySorterTest : public FrameworkTest {
 protected:
  // The switch and the beast count are class-wide and outlive the engine of one test. They are
  // reset on both sides, so no test depends on the one before it.
  TransparencySorterTest() {
    TransparencySorter::Reset();
    GameManager::Reset();
  }
  ~TransparencySorterTest() override {
    TransparencySorter::Reset();
    GameManager::Reset();
  }

  // Made as the template is: a dynamic body that the physics does not push around.
  engine::GameObject& MakeJonas() {
    engine::GameObject& jonas = engine.CreateGameObject("Jonas");
    jonas.GetTransform().SetPosition(OUTSIDE);
    jonas.AddComponent<engine::SpriteRenderer>();
    auto& body = jonas.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    jonas.AddComponent<engine::CircleCollider2D>().SetRadius(14.0f);
    jonas.AddComponent<Husband>();
    return jonas;
  }

  void LoadScenery() {
    ASSERT_NE(engine.Scenes().LoadScene("SortScenery"), nullptr);
    // Points into the loaded scene and is valid only as long as the scene is.
    wall = engine.FindObject("Wall")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(wall, nullptr);
  }

  // Long enough for a fixed step, whose trigger reports come with it.
  void WalkTo(engine::GameObject& walker, engine::Vector3 position) {
    walker.GetTransform().SetPosition(position);
    RunFrames(3);
  }

  // Only queues the change; the game sees it in the next frame that runs.
  void Key(bool down) { engine.GetPlatform().Inject(engine::KeyChanged{engine::Key::T, down}); }
  // Press and release get a frame each, so the next call counts as a new press.
  void PressT() {
    Key(true);
    RunFrames(1);
    Key(false);
    RunFrames(1);
  }

  engine::SpriteRenderer* wall = nullptr;
};

// If each area switched the aid for itself, two areas reading the same press would turn it on and
// off again within one frame.
TEST_F(TransparencySorterTest, OnePressSwitchesTheAidOnceHoweverManyAreasReadIt) {
  LoadScenery();
  RunFrames(1);
  ASSERT_FALSE(TransparencySorter::IsTransparencySystemActive());
  PressT();
  EXPECT_TRUE(TransparencySorter::IsTransparencySystemActive());
  PressT();
  EXPECT_FALSE(TransparencySorter::IsTransparencySystemActive());
}

TEST_F(TransparencySorterTest, APressInTheNextFrameSwitchesAgain) {
  LoadScenery();
  RunFrames(1);
  Key(true);
  RunFrames(1);
  ASSERT_TRUE(TransparencySorter::IsTransparencySystemActive());
  // The release and the new press both arrive before the next frame, directly after the one that
  // switched the aid on. What keeps several areas from switching twice must hold for that one
  // frame only, or this press would be lost.
  Key(false);
  Key(true);
  RunFrames(1);
  EXPECT_FALSE(TransparencySorter::IsTransparencySystemActive());
}

TEST_F(TransparencySorterTest, WithTheAidOnTheSceneryFadesWhileJonasIsBehindIt) {
  LoadScenery();
  engine::GameObject& jonas = MakeJonas();
  RunFrames(1);
  PressT();
  WalkTo(jonas, BEHIND_WALL);
  EXPECT_EQ(wall->GetColor(), Constants::COLOR_HALF_ALPHA);
  // The bush is scenery too, but Jonas is not behind it, so the fade stays with the wall.
  EXPECT_EQ(engine.FindObject("Bush")->GetComponent<engine::SpriteRenderer>()->GetColor(), Constants::COLOR_FULL_ALPHA);
  WalkTo(jonas, OUTSIDE);
  // Leaving sets the full alpha constant; the red from before the fade does not come back.
  EXPECT_EQ(wall->GetColor(), Constants::COLOR_FULL_ALPHA);
}

TEST_F(TransparencySorterTest, WithTheAidOffWalkingBehindChangesNothing) {
  LoadScenery();
  engine::GameObject& jonas = MakeJonas();
  RunFrames(1);
  WalkTo(jonas, BEHIND_WALL);
  EXPECT_EQ(wall->GetColor(), RED);
  WalkTo(jonas, OUTSIDE);
  EXPECT_EQ(wall->GetColor(), RED);
}

// Both entering and leaving look at the switch. Leaving with the aid off does nothing, so the wall
// stays at half alpha although Jonas is gone. It takes a full round with the aid on to restore it.
TEST_F(TransparencySorterTest, SwitchedOffWhileBehindTheSceneryStaysFadedUntilAnExitWithTheAidOn) {
  LoadScenery();
  engine::GameObject& jonas = MakeJonas();
  RunFrames(1);
  PressT();
  WalkTo(jonas, BEHIND_WALL);
  PressT();
  WalkTo(jonas, OUTSIDE);
  EXPECT_EQ(wall->GetColor(), Constants::COLOR_HALF_ALPHA);

  PressT();
  WalkTo(jonas, BEHIND_WALL);
  // The wall was already half transparent, so this only shows that entering again leaves it so;
  // the exit below is the real check.
  EXPECT_EQ(wall->GetColor(), Constants::COLOR_HALF_ALPHA);
  WalkTo(jonas, OUTSIDE);
  EXPECT_EQ(wall->GetColor(), Constants::COLOR_FULL_ALPHA);
}

// The cat has the same kind of moving body and collider as Jonas and so touches the area too, but
// it has no Husband component.
TEST_F(TransparencySorterTest, OnlyJonasFadesTheScenery) {
  LoadScenery();
  engine::GameObject& cat = engine.CreateGameObject("Cat");
  cat.GetTransform().SetPosition(OUTSIDE);
  auto& body = cat.AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(0.0f);
  cat.AddComponent<engine::CircleCollider2D>().SetRadius(14.0f);
  RunFrames(1);
  PressT();
  WalkTo(cat, BEHIND_WALL);
  EXPECT_EQ(wall->GetColor(), RED);
}

TEST_F(TransparencySorterTest, AnAreaWithoutSceneryAboveItIsReported) {
  engine::GameObject& area = engine.CreateGameObject("LooseArea");
  area.GetTransform().SetPosition(BEHIND_WALL);
  // The area is built by hand and has no parent, so there is no sprite to fade. The message is
  // looked for after Jonas has walked in with the aid on.
  auto& box = area.AddComponent<engine::BoxCollider2D>();
  box.SetSize({100.0f, 60.0f});
  box.SetTrigger(true);
  area.AddComponent<TransparencySorter>();
  engine::GameObject& jonas = MakeJonas();
  RunFrames(1);
  PressT();
  WalkTo(jonas, BEHIND_WALL);
  EXPECT_TRUE(log.Contains("TransparencySorter: 'LooseArea' has no parent with a sprite renderer!"));
}

}  // namespace

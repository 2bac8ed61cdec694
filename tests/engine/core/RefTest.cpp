/*
 * Checks when a Ref gives back its object and when it reads as empty. The tests make or find
 * objects through the fixture's engine, take a Ref, and in most cases destroy or unload the target
 * and look at the Ref again. A Ref is never reset by hand here: it has to notice by itself that
 * its target has gone.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class RefTest : public testing::EngineTest {};

class Marker : public Behaviour {
 public:
  using Behaviour::Behaviour;
};

TEST_F(RefTest, IsEmptyAfterDestroy) {
  GameObject& object = engine.CreateGameObject("Target");
  Ref<GameObject> ref = &object;
  Ref<Marker> component = &object.AddComponent<Marker>();
  engine.Destroy(object);
  EXPECT_TRUE(ref) << "deferred: still there until the end of the frame";
  RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
}

TEST_F(RefTest, ReusedSlotDoesNotRevive) {
  Ref<GameObject> stale = &engine.CreateGameObject("Old");
  engine.DestroyImmediate(*stale);
  GameObject& fresh = engine.CreateGameObject("New");
  // New takes the slot Old left, so a matching index alone must not count as the same object.
  EXPECT_EQ(stale.Id().index, fresh.Id().index) << "the slot is reused";
  EXPECT_EQ(stale.Get(), nullptr);
  EXPECT_EQ(Ref<GameObject>(&fresh).Get(), &fresh);
}

TEST_F(RefTest, ConvertsToABaseType) {
  Marker& marker = engine.CreateGameObject("M").AddComponent<Marker>();
  Ref<Behaviour> base = Ref<Marker>(&marker);
  EXPECT_EQ(base.Get(), &marker);
}

TEST_F(RefTest, KeptObjectsSurviveSceneUnload) {
  ASSERT_NE(engine.Scenes().LoadScene("Scenes/Nested"), nullptr);
  GameObject* kept = engine.FindObject("Canvas");
  ASSERT_NE(kept, nullptr);
  Ref<GameObject> keptRef = kept;
  Ref<GameObject> dropped = engine.FindObject("Other");
  // Must come before the unload, which would otherwise take Canvas along as it does Other.
  engine.DontDestroyOnLoad(*kept);
  engine.Scenes().UnloadSceneAsync("Scenes/Nested");
  RunFrames(2);
  EXPECT_FALSE(engine.Scenes().IsLoaded("Scenes/Nested"));
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(keptRef->GetScene()->Name(), SceneManager::PERSISTENT_SCENE_NAME);
}

}  // namespace
}  // namespace engine

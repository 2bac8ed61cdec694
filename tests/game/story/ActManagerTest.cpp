/*
 * Opens, closes and initializes acts through ActManager, then checks which act shows, which are
 * current and previous, and where the husband stands. An act's first opening loads its scene over
 * several frames, so those tests run frames before checking the result. An act already registered
 * is shown inside the OpenAct call, so its checks follow with no frame between. Loads are counted
 * by their log lines, which add up over a test unless the log is cleared.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/story/BaseAct.h"
#include "game/story/Husband.h"
#include "game/story/StoryFixture.h"

namespace {

// The count of this line stands for the number of loads started, which is how the tests tell a
// fresh load from a showing out of the registry.
constexpr const char* LOADING_TOP_LEFT = "ActManager: OpenAct: Starting to load act 'Act_2_Top_Left'!";
constexpr const char* LOADING_TOP_CENTER = "ActManager: OpenAct: Starting to load act 'Act_2_Top_Center'!";

class ActManagerTest : public StoryTest {
 protected:
  // Dereferences the husband unchecked, so call it only after an act has brought him in.
  engine::Vector3 HusbandPosition() const { return GameManager::GetHusband()->GetTransform().Position(); }
  // False for an act that is not registered as well as for one that is registered but inactive.
  // Where the difference matters, check FindLoadedAct first.
  bool IsShown(const char* act) const {
    const BaseAct* found = ActManager::FindLoadedAct(act);
    return found != nullptr && found->GetGameObject().IsActiveSelf();
  }
};

TEST_F(ActManagerTest, TheFirstOpeningLoadsTheSceneAndShowsTheActOnceItIsLoaded) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::None);
  EXPECT_EQ(log.CountContaining(LOADING_TOP_LEFT), 1u);
  EXPECT_TRUE(ActManager::IsLoading(Acts::Act_2_Top_Left));
  // OpenAct only starts the load here. The current act changes when the loaded act is shown, not
  // when it is asked for.
  EXPECT_EQ(ActManager::CurrentAct(), Acts::None);

  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  EXPECT_EQ(ActManager::PreviousAct(), Acts::None);
  EXPECT_FALSE(ActManager::IsLoading(Acts::Act_2_Top_Left));
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  EXPECT_EQ(log.CountContaining(LOADING_TOP_LEFT), 1u);
}

TEST_F(ActManagerTest, ALoadedActIsShownAgainFromTheRegistryAndTheOneBeforeIsHidden) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::None);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  ActManager::OpenAct(Acts::Act_2_Top_Center, SpawnPositions::Left);
  // While the room loads, the room before still shows and the values have not moved.
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Left);
  EXPECT_TRUE(IsShown("Act_2_Top_Left"));
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Center));
  EXPECT_EQ(ActManager::PreviousAct(), Acts::Act_2_Top_Left);
  EXPECT_FALSE(IsShown("Act_2_Top_Left"));

  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Left);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Left) << "shown at once, in the same call";
  EXPECT_EQ(ActManager::PreviousAct(), Acts::Act_2_Top_Center);
  EXPECT_TRUE(IsShown("Act_2_Top_Left"));
  EXPECT_FALSE(IsShown("Act_2_Top_Center"));
  // The log was not cleared, so these counts cover the whole test: Act_2_Top_Left was opened twice
  // and loaded once.
  EXPECT_EQ(log.CountContaining(LOADING_TOP_LEFT), 1u);
  EXPECT_EQ(log.CountContaining(LOADING_TOP_CENTER), 1u);
}

TEST_F(ActManagerTest, OpeningTheActShowingHidesAndShowsItAgain) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::None);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  // The first opening may switch input too, so the log is emptied to count only what the second
  // one does.
  log.Clear();
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::None);
  EXPECT_EQ(ActManager::PreviousAct(), Acts::Act_2_Top_Left);
  EXPECT_TRUE(IsShown("Act_2_Top_Left"));
  // Hidden (input off) and shown (input on) again.
  EXPECT_EQ(log.CountContaining("GameInput: False"), 1u);
  EXPECT_EQ(log.CountContaining("GameInput: True"), 1u);
}

TEST_F(ActManagerTest, JonasIsBroughtInBeforeHeIsPutOnTheSpawnPointOfTheFirstAct) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  ASSERT_NE(GameManager::GetHusband(), nullptr);
  EXPECT_EQ(GameManager::GetHusband()->GetGameObject().Parent(), &ActManager::CurrentActObject()->GetGameObject());
  EXPECT_EQ(HusbandPosition(), (engine::Vector3{100, 50, 0}));
}

TEST_F(ActManagerTest, ASpawnAreaKeepsTheHeightJonasArrivesWithAndMissingSpawnsLeaveHimWhereHeIs) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  // Starts from a height and depth of his own to show what the spawn changes: from (300, 80, 4),
  // Left gives (-450, 80, 0). X and z are replaced while y stays 80. The Top and None openings
  // after it then move nothing.
  GameManager::GetHusband()->GetTransform().SetPosition({300, 80, 4});
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Left);
  EXPECT_EQ(HusbandPosition(), (engine::Vector3{-450, 80, 0}));
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Top);
  EXPECT_EQ(HusbandPosition(), (engine::Vector3{-450, 80, 0}));
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::None);
  EXPECT_EQ(HusbandPosition(), (engine::Vector3{-450, 80, 0}));
}

TEST_F(ActManagerTest, JonasCarriesNoZonesWhileARoomLoads) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  // Kept across the room change, so the checks below follow one and the same collider off during
  // the load and on again after it.
  const engine::CircleCollider2D* feet = GameManager::GetHusband()->Collider();
  ASSERT_NE(feet, nullptr);
  EXPECT_TRUE(feet->IsEnabled());
  ActManager::OpenAct(Acts::Act_2_Top_Center, SpawnPositions::Left);
  EXPECT_FALSE(feet->IsEnabled());
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Center));
  EXPECT_TRUE(feet->IsEnabled());
  // He stood at y 50 in the first room and arrives at y 20, so the height is not carried over
  // here.
  EXPECT_EQ(HusbandPosition(), (engine::Vector3{-450, 20, 0}));
}

TEST_F(ActManagerTest, ARequestForAnActStillLoadingStartsNoSecondLoadAndTakesTheNewerSpawn) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  ActManager::OpenAct(Acts::Act_2_Top_Center, SpawnPositions::Left);
  // Asks again before any frame has run, so the first load is still under way. Left would have put
  // him at x -450; he ends at x 450, the Right spawn.
  ActManager::OpenAct(Acts::Act_2_Top_Center, SpawnPositions::Right);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Center));
  // Gives a second load, had one been started, time to show in the log.
  RunFrames(3);
  EXPECT_EQ(log.CountContaining(LOADING_TOP_CENTER), 1u);
  EXPECT_EQ(log.CountContaining("[Error]"), 0u);
  EXPECT_EQ(HusbandPosition(), (engine::Vector3{450, -20, 0}));
  EXPECT_EQ(ActManager::PreviousAct(), Acts::Act_2_Top_Left);
}

TEST_F(ActManagerTest, ASceneWithoutItsActIsLoggedOnceAndTheCurrentActStays) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  ActManager::OpenAct(Acts::Act_3_Door, SpawnPositions::Default);
  RunFrames(5);
  EXPECT_EQ(log.CountContaining("ActManager: OpenAct: Scene 'Act_3_Door' has no act object named 'Act_3_Door'"), 1u);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Left);
  ASSERT_NE(ActManager::CurrentActObject(), nullptr);
  EXPECT_EQ(ActManager::CurrentActObject()->GetGameObject().Name(), "Act_2_Top_Left");
  // His collider is off while a room loads, so a load that ends without an act must turn it on
  // again, or he would stay in the old room without it.
  EXPECT_TRUE(GameManager::GetHusband()->Collider()->IsEnabled());

  ActManager::OpenAct(Acts::Act_3_Door, SpawnPositions::Default);
  RunFrames(5);
  EXPECT_EQ(log.CountContaining("Starting to load act 'Act_3_Door'"), 1u) << "not loaded again";
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Left);
}

TEST_F(ActManagerTest, ASecondActOfOneNameIsRefusedAndItsRemovalKeepsTheFirst) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::None);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  const BaseAct* first = ActManager::FindLoadedAct("Act_2_Top_Left");
  // This scene brings in another act registering as Act_2_Top_Left. The registry must refuse it
  // and keep the pointer taken above.
  ActManager::OpenAct(Acts::Act_4_Ending, SpawnPositions::None);
  RunFrames(5);
  EXPECT_EQ(log.CountContaining("ActManager: RegisterAct: Act 'Act_2_Top_Left' is already registered!"), 1u);
  EXPECT_EQ(ActManager::FindLoadedAct("Act_2_Top_Left"), first);

  // Unloading removes the refused act. Unregistering by name alone would drop the first act with
  // it, so the registry has to heed which object is leaving.
  ASSERT_TRUE(engine.Scenes().UnloadScene("Act_4_Ending"));
  EXPECT_EQ(ActManager::FindLoadedAct("Act_2_Top_Left"), first);
  ActManager::UnregisterAct("Act_9_Nowhere", *first);
  EXPECT_EQ(log.CountContaining("ActManager: UnregisterAct: Act 'Act_9_Nowhere' is not registered!"), 1u);
}

TEST_F(ActManagerTest, ClosingHidesTheActAndInitializeShowsThePrologueFromTheRegistry) {
  ActManager::Initialize();
  ASSERT_TRUE(RunUntilShowing(Acts::Act_0_Prologue));
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));

  ActManager::CloseAct();
  // Closing clears the act object but leaves the CurrentAct value, so CurrentAct alone does not
  // tell whether an act is showing.
  EXPECT_EQ(ActManager::CurrentActObject(), nullptr);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Left);
  EXPECT_FALSE(IsShown("Act_2_Top_Left"));
  EXPECT_FALSE(InputManager::IsGameInputEnabled());

  // The prologue is registered by now, so it shows in this same call, and the load count below
  // stays at one.
  ActManager::Initialize();
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_0_Prologue);
  EXPECT_TRUE(IsShown("Act_0_Prologue"));
  EXPECT_FALSE(IsShown("Act_2_Top_Left"));
  EXPECT_EQ(log.CountContaining("Starting to load act 'Act_0_Prologue'"), 1u);
}

TEST_F(ActManagerTest, ARoomStillLoadingWhenTheGameIsLeftStaysHidden) {
  ActManager::OpenAct(Acts::Act_2_Top_Left, SpawnPositions::Default);
  ASSERT_TRUE(RunUntilShowing(Acts::Act_2_Top_Left));
  ActManager::OpenAct(Acts::Act_2_Top_Center, SpawnPositions::Left);
  // Closing does not cancel the load. The scene still arrives and registers its act, but the act
  // must not be shown or become current.
  ActManager::CloseAct();
  RunFrames(5);
  ASSERT_NE(ActManager::FindLoadedAct("Act_2_Top_Center"), nullptr) << "the scene loaded and registered";
  EXPECT_FALSE(IsShown("Act_2_Top_Center"));
  EXPECT_EQ(ActManager::CurrentActObject(), nullptr);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Left);
}

}  // namespace

/*
 * Checks the story state that GameManager holds in static members: the beasts talked to, whether
 * the game has started or is paused, and the one husband. The fixture subscribes to the count
 * event and tallies how often it is raised, so cases can tell a real change from a repeated call.
 * The husband cases build bare acts and ask for him directly, without opening an act through
 * ActManager.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/story/Act_2_Generic.h"
#include "game/story/Husband.h"
#include "game/story/StoryFixture.h"

namespace {

class GameManagerTest : public StoryTest {
 protected:
  GameManagerTest() {
    token = GameManager::OnTalkedBeastCountChanged.Subscribe([this] { ++events; });
  }
  // The event is static and the subscribed lambda holds this fixture's address, so a subscription
  // left in place would write into a destroyed object.
  ~GameManagerTest() override { GameManager::OnTalkedBeastCountChanged.Unsubscribe(token); }

  BaseAct& MakeAct(const std::string& name, engine::Vector3 position) {
    engine::GameObject& object = engine.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    return object.AddComponent<Act_2_Generic>();
  }

  engine::EventToken token;
  int events = 0;
};

TEST_F(GameManagerTest, ABeastCountsOnceAndRaisesTheEventOnce) {
  EXPECT_TRUE(GameManager::TalkToBeast(Beasts::Anxiety));
  EXPECT_FALSE(GameManager::TalkToBeast(Beasts::Anxiety));
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 1);
  EXPECT_EQ(events, 1);
}

TEST_F(GameManagerTest, ClearingRaisesTheEventOnlyWhenABeastWasCounted) {
  for (int beast = 0; beast < 16; ++beast) GameManager::TalkToBeast(static_cast<Beasts>(beast));
  // Drops the sixteen events of the counting above, so the 1 below means a single event for the
  // whole clearing, not one for each beast.
  events = 0;
  GameManager::ClearTalkedBeasts();
  EXPECT_EQ(GameManager::GetTalkedBeastCount(), 0);
  EXPECT_EQ(events, 1);
  GameManager::ClearTalkedBeasts();
  EXPECT_EQ(events, 1);
}

TEST_F(GameManagerTest, TheDepthSortRunsOnlyOnceTheStoryHasStartedAndWhileNotPaused) {
  engine::GameObject& high = engine.CreateGameObject("High");
  high.GetTransform().SetPosition({0, 10, 0});
  auto& highSprite = high.AddComponent<engine::SpriteRenderer>();
  high.AddComponent<DepthSorter>();
  // Sorting numbers from 0 upwards, so a negative order still in place shows that no sort ran.
  highSprite.SetSortingOrder(-7);

  GameManager::Update();
  EXPECT_EQ(highSprite.SortingOrder(), -7);
  GameManager::StartGame();
  GameManager::Update();
  EXPECT_EQ(highSprite.SortingOrder(), 1);
  highSprite.SetSortingOrder(-7);
  GameManager::SetPaused(true);
  GameManager::Update();
  EXPECT_EQ(highSprite.SortingOrder(), -7);
}

TEST_F(GameManagerTest, PausingWhileAResumeIsPendingKeepsTheGamePaused) {
  GameManager::PauseGame();
  GameManager::ResumeGame();
  EXPECT_TRUE(GameManager::IsPaused()) << "the resume waits for the end of the frame";
  // This second pause has to cancel the resume still waiting; the three frames after it give that
  // resume every chance to take effect wrongly.
  GameManager::PauseGame();
  RunFrames(3);
  EXPECT_TRUE(GameManager::IsPaused());
  GameManager::ResumeGame();
  RunFrames(1);
  EXPECT_FALSE(GameManager::IsPaused());
}

TEST_F(GameManagerTest, TheHusbandIsMadeOnceAndMovesToTheNextActKeepingHisPlace) {
  BaseAct& bedroom = MakeAct("Act_1_Bedroom", {0, 0, 0});
  BaseAct& hall = MakeAct("Act_2_Middle_Center", {500, 100, 0});
  GameManager::EnsureHusbandInAct(bedroom);
  Husband* husband = GameManager::GetHusband();
  ASSERT_NE(husband, nullptr);
  EXPECT_EQ(husband->GetGameObject().Parent(), &bedroom.GetGameObject());
  husband->GetTransform().SetPosition({30, -40, 0});

  GameManager::EnsureHusbandInAct(hall);
  EXPECT_EQ(GameManager::GetHusband(), husband);
  EXPECT_EQ(husband->GetGameObject().Parent(), &hall.GetGameObject());
  // The hall stands at (500, 100). Had he kept his offset from the act instead of his place in the
  // world, he would now be at (530, 60).
  EXPECT_EQ(husband->GetTransform().Position(), (engine::Vector3{30, -40, 0}));
  EXPECT_EQ(log.CountContaining("GameManager: EnsureHusbandInAct: Act Act_2_Middle_Center!"), 1u);
}

TEST_F(GameManagerTest, WithoutAHusbandTemplateTheActGoesOnWithoutHim) {
  // A content folder with no templates at all.
  engine.GetResources().SetRoots({std::filesystem::path(LUMENHOLD_TEST_DATA_DIR) / "scenes"});
  BaseAct& act = MakeAct("Act_1_Bedroom", {0, 0, 0});
  GameManager::EnsureHusbandInAct(act);
  EXPECT_EQ(GameManager::GetHusband(), nullptr);
  EXPECT_EQ(log.CountContaining("GameManager: EnsureHusbandInAct wasn't able to instantiate husband prefab!"), 1u);
}

TEST_F(GameManagerTest, ATemplateWithoutTheHusbandComponentLeavesNothingBehind) {
  engine.GetResources().SetRoots({std::filesystem::path(LUMENHOLD_TEST_DATA_DIR) / "no-husband"});
  BaseAct& act = MakeAct("Act_1_Bedroom", {0, 0, 0});
  GameManager::EnsureHusbandInAct(act);
  EXPECT_EQ(GameManager::GetHusband(), nullptr);
  // The template can be instantiated here but lacks the component, so the object made from it has
  // to be removed again, not just left unused.
  EXPECT_EQ(engine.FindObject("Husband"), nullptr);
  EXPECT_EQ(log.CountContaining("GameManager: EnsureHusbandInAct wasn't able to instantiate husband prefab!"), 1u);
}

}  // namespace

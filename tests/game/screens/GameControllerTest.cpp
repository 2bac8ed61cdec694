// The game screen: Begin shows it and opens the prologue, its counter, its child menus,
// and the camera it gives the acts.
#include "engine/camera/FollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/screens/GameController.h"
#include "game/screens/PauseController.h"
#include "game/story/Constants.h"
#include "game/story/Lumenhold.h"
#include "tests/game/screens/GameRun.h"

namespace {

// Plays the real game headlessly from boot to the main menu, presses Begin and checks the game
// screen it leads to. Begin() waits until the prologue is the current act; Screen() and
// GameCamera() are used after it, since they dereference the controller and so need the screen
// loaded. The tests act through the static GameManager and the screen itself, and read the outcome
// from the screen, its camera and the captured log.
class GameControllerTest : public GameRun {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    RunFrames(2);
  }
  void Begin() {
    Click("Button_MainMenu_Begin");
    ASSERT_TRUE(RunUntil([] { return ActManager::CurrentAct() == Acts::Act_0_Prologue; }));
  }
  GameController& Screen() { return *TavrinUIController::TryGetController<GameController>(); }
  engine::Camera& GameCamera() { return *Screen().GameCamera->GetComponent<engine::Camera>(); }
};

TEST_F(GameControllerTest, BeginShowsTheGameScreenWhichOpensThePrologue) {
  log.Clear();
  Begin();
  EXPECT_TRUE(log.Contains("ActManager: OpenAct: Starting to load act 'Act_0_Prologue'!"));
  EXPECT_FALSE(log.Contains("[Error]"));
  EXPECT_EQ(GameManager::GetGameController(), &Screen());
  EXPECT_TRUE(Screen().GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(Screen().ScoreLabel->GetGameObject().IsActiveSelf()) << "the prologue shows no score";
  EXPECT_FALSE(engine->GetInput().IsCursorVisible());
  EXPECT_FLOAT_EQ(GameCamera().OrthographicSize(), Constants::CAMERA_NORMAL_SIZE);
}

TEST_F(GameControllerTest, ANewPlayThroughBeginsAtTheNormalCameraSizeWithThePrologueFromTheRegistry) {
  Begin();
  // The second play-through can only prove the camera reset if the first one leaves another size
  // behind.
  Screen().GameCamera->UpdateScreenSize(Constants::CAMERA_ZOOMED_OUT_SIZE);
  RunFrames(1);
  Key(engine::Key::Escape);
  ASSERT_TRUE(RunUntil([] { return TavrinSceneManager::ActiveChildWindow() == TavrinChildWindows::Pause; }));
  TavrinUIController::TryGetController<PauseController>()->HandleExitButton();
  ASSERT_TRUE(RunToMainMenu());
  RunFrames(2);
  // The first play-through logged that it was loading the act. Without this the last check would
  // fail on that old line, and the check for showing the act could pass on one from before.
  log.Clear();

  Begin();
  EXPECT_FLOAT_EQ(GameCamera().OrthographicSize(), Constants::CAMERA_NORMAL_SIZE);
  EXPECT_TRUE(log.Contains("ActManager: OpenAct: Showing act 'Act_0_Prologue'!"));
  EXPECT_FALSE(log.Contains("Starting to load act"));
}

TEST_F(GameControllerTest, TheCounterShowsTheTalkedBeastsOfSixteen) {
  Begin();
  Screen().ShowScore();
  RunFrames(1);
  EXPECT_EQ(Screen().ScoreLabel->GetText(), "0/16");
  GameManager::TalkToBeast(Beasts::Anxiety);
  GameManager::TalkToBeast(Beasts::Panic);
  // Panic is talked to twice but counts once, so the beasts are Anxiety and Panic and the label
  // reads 2/16, not 3/16.
  GameManager::TalkToBeast(Beasts::Panic);
  RunFrames(1);
  EXPECT_EQ(Screen().ScoreLabel->GetText(), "2/16");
}

TEST_F(GameControllerTest, ShowingAChildMenuHidesTheOneShownFirst) {
  Begin();
  GameController& screen = Screen();
  EXPECT_EQ(screen.ActiveChildWindow(), GameController::ChildWindows::None);
  // No menu object is assigned yet, so this checks only the tracked value; the screen must cope
  // with empty menu fields.
  GameManager::GameOver();
  EXPECT_EQ(screen.ActiveChildWindow(), GameController::ChildWindows::GameOverMenu) << "tracked without menus";

  engine::GameObject& holder = engine->CreateGameObject("Menus", &screen.GetGameObject());
  engine::GameObject& pause = engine->CreateGameObject("PauseMenu", &holder);
  engine::GameObject& over = engine->CreateGameObject("GameOverMenu", &holder);
  screen.ChildWindowsHolder = &holder;
  screen.PauseMenu = &pause.AddComponent<PauseMenuController>();
  screen.GameOverMenu = &over.AddComponent<GameOverMenuController>();

  // Puts the game over menu on screen with real objects, so that the pause which follows has
  // something to hide.
  screen.ShowChildWindow(GameController::ChildWindows::GameOverMenu);
  GameManager::PauseGame();
  EXPECT_EQ(screen.ActiveChildWindow(), GameController::ChildWindows::PauseMenu);
  EXPECT_TRUE(pause.IsActiveSelf());
  EXPECT_FALSE(over.IsActiveSelf());
  EXPECT_TRUE(holder.IsActiveSelf());

  GameManager::ResumeGame();
  EXPECT_EQ(screen.ActiveChildWindow(), GameController::ChildWindows::None);
  EXPECT_FALSE(pause.IsActiveSelf());
  EXPECT_FALSE(holder.IsActiveSelf());
  RunFrames(1);
  EXPECT_FALSE(GameManager::IsPaused());
}

TEST_F(GameControllerTest, TheGameRootIsOneForTheWholeRun) {
  Lumenhold* root = Lumenhold::Instance();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->DoorKnock(), nullptr);
  engine::GameObject& copy = engine->CreateGameObject("Lumenhold copy");
  copy.AddComponent<Lumenhold>();
  RunFrames(1);
  EXPECT_EQ(Lumenhold::Instance(), root);
  // A hidden object would also be missing from this search, so the log line below is what shows
  // that OnDestroy ran.
  EXPECT_EQ(engine->FindObject("Lumenhold copy"), nullptr) << "the copy destroyed itself";
  EXPECT_TRUE(log.Contains("Lumenhold OnDestroy!"));
}

}  // namespace

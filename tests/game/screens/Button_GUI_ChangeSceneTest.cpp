// The direct start: a click opens the prologue past the window manager, hides the main
// menu and shows the speech screen black.
#include "game/screens/Button_GUI_ChangeScene.h"

#include <gtest/gtest.h>

#include "game/screens/MainMenuController.h"
#include "tests/game/story/SpeechFixture.h"

namespace {

// The button's handler is called directly on a bare object, with the speech screen and the main
// menu loaded beforehand. The state right after the click is checked first, then the game runs
// until the prologue shows. Controllers are registered statically, so the fixture resets the
// menu's.
class Button_GUI_ChangeSceneTest : public SpeechTest {
 protected:
  ~Button_GUI_ChangeSceneTest() override { MainMenuController::Reset(); }
};

TEST_F(Button_GUI_ChangeSceneTest, AClickOpensThePrologueBehindTheBlackSpeechScreen) {
  SpeechController& speech = LoadSpeech();
  LoadScene("Scenes/UI/MainMenu");
  TavrinUIController::Show<MainMenuController>();
  // The menu gets one frame on screen first, so that the click has something visible to hide.
  engine.RunFrame();
  engine::GameObject& button = engine.CreateGameObject("Begin");
  button.AddComponent<Button_GUI_ChangeScene>().OnPointerClick({});

  EXPECT_FALSE(TavrinUIController::TryGetController<MainMenuController>()->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(IsShown());
  EXPECT_EQ(speech.DarknessAlpha(), 1.0f);
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  EXPECT_EQ(LogCount("ActManager: OpenAct: Starting to load act 'Act_0_Prologue'!"), 1);
  EXPECT_EQ(LogCount("Button: Click: Begin!"), 1);
  EXPECT_EQ(TavrinSceneManager::ActiveWindow(), TavrinWindows::Preload) << "the window manager is not asked";
  // The act is still loading when the click returns, so its arrival needs further frames.
  EXPECT_TRUE(RunUntilShowing(Acts::Act_0_Prologue));
}

}  // namespace

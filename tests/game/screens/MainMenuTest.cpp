// The main menu: its quit question from Escape, its button and the window's close
// button, and Escape left to the settings screen while that is shown.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/InformationScreenController.h"
#include "game/screens/SettingsController.h"
#include "tests/game/screens/GameRun.h"

namespace {

// Boots to the main menu and sends it keys, clicks, pad buttons and window close requests, then
// checks whether the quit question or the settings came up and whether the engine was asked to
// quit. Input goes in through the headless platform and takes effect in the frames run after it,
// so the state is read only after such frames. QuestionShown and SettingsShown look at the
// controllers' visibility, not at the scene manager's record.
class MainMenuTest : public GameRun {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    RunFrames(2);
  }
  // False as well when the controller is not loaded, so a test may ask at any time after the
  // start.
  bool QuestionShown() const {
    auto* question = TavrinUIController::TryGetController<InformationScreenController>();
    return question != nullptr && question->GetGameObject().IsActiveInHierarchy();
  }
  bool SettingsShown() const {
    auto* settings = TavrinUIController::TryGetController<SettingsController>();
    return settings != nullptr && settings->GetGameObject().IsActiveInHierarchy();
  }
  std::string Shows(const std::string& label) { return Find(label).GetComponent<engine::Text>()->GetText(); }
};

TEST_F(MainMenuTest, EscapeAsksTheQuitQuestionNoKeepsTheGameAndYesQuits) {
  Key(engine::Key::Escape);
  ASSERT_TRUE(QuestionShown());
  EXPECT_EQ(Shows("InformationScreen/Dialog/Header"), "Quit");
  EXPECT_EQ(Shows("InformationScreen/Dialog/ContentContainer/Content"), "Are you sure you want to quit the game?");
  EXPECT_EQ(Shows("InformationScreen/Dialog/Buttons/ButtonLeft/Label"), "No");
  EXPECT_EQ(Shows("InformationScreen/Dialog/Buttons/ButtonRight/Label"), "Yes");
  EXPECT_EQ(engine->FindObject("ButtonMiddle"), nullptr);

  // The left button is No in this set; the question must close and be ready to open again for the
  // Yes below.
  Click("ButtonLeft");
  EXPECT_FALSE(QuestionShown());
  EXPECT_FALSE(engine->IsQuitRequested());

  Key(engine::Key::Escape);
  ASSERT_TRUE(QuestionShown()) << "the question is asked again";
  Click("ButtonRight");
  EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(MainMenuTest, ASecondEscapeAnswersTheOpenQuestionWithNo) {
  Key(engine::Key::Escape);
  ASSERT_TRUE(QuestionShown());
  // Escape now goes to the open box, where it presses the left button, No. A menu that also
  // reacted would ask again at once.
  Key(engine::Key::Escape);
  EXPECT_FALSE(QuestionShown());
  EXPECT_FALSE(engine->IsQuitRequested());
  Key(engine::Key::Escape);
  EXPECT_TRUE(QuestionShown());
}

TEST_F(MainMenuTest, TheQuitButtonAsksTheSameQuestion) {
  Click("Button_MainMenu_Quit");
  EXPECT_TRUE(QuestionShown());
  EXPECT_FALSE(engine->IsQuitRequested());
}

TEST_F(MainMenuTest, ClosingTheWindowAsksTheQuestionInsteadOfQuitting) {
  engine->GetPlatform().Inject(engine::QuitRequested{});
  RunFrames(2);
  EXPECT_FALSE(engine->IsQuitRequested());
  ASSERT_TRUE(QuestionShown());
  // A second request must neither quit nor stack another question; the Yes that follows still has
  // to work.
  engine->GetPlatform().Inject(engine::QuitRequested{});
  RunFrames(2);
  EXPECT_FALSE(engine->IsQuitRequested()) << "closing again while asked changes nothing";
  Click("ButtonRight");
  EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(MainMenuTest, ClosingTheWindowQuitsAtOnceWhenTheQuestionCannotBeShown) {
  // Without its controller the question cannot be asked, and the close request must then go
  // through rather than leave a window that cannot be closed.
  ASSERT_TRUE(TavrinUIController::UnloadController<InformationScreenController>(true));
  engine->GetPlatform().Inject(engine::QuitRequested{});
  RunFrames(1);
  EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(MainMenuTest, ClosingTheWindowQuitsAtOnceOutsideTheMenu) {
  TavrinSceneManager::OpenWindow(TavrinWindows::Credits);  // no credits screen yet: the menu only hides
  RunFrames(1);
  engine->GetPlatform().Inject(engine::QuitRequested{});
  RunFrames(1);
  EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(MainMenuTest, EscapeWhileTheSettingsAreShownOnlyClosesTheSettings) {
  Click("Button_MainMenu_Settings");
  ASSERT_TRUE(SettingsShown());
  Key(engine::Key::Escape);
  EXPECT_FALSE(SettingsShown());
  EXPECT_FALSE(QuestionShown()) << "the menu leaves Escape to the settings screen";
  EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::Settings)
      << "hidden directly, the settings stay the active child window";
  // The active child window still reads Settings here, so the menu must judge by whether that
  // screen is visible; going by the record it would ignore this Escape.
  Key(engine::Key::Escape);
  EXPECT_TRUE(QuestionShown());
}

TEST_F(MainMenuTest, BeginOpensTheWindowGame) {
  Click("Button_MainMenu_Begin");
  RunFrames(3);
  EXPECT_EQ(TavrinSceneManager::ActiveWindow(), TavrinWindows::Game);
  EXPECT_EQ(engine->FindObject("Button_MainMenu_Begin"), nullptr) << "the menu hid";
  EXPECT_NE(engine->FindObject("Game"), nullptr);
  EXPECT_FALSE(engine->IsQuitRequested());
}

TEST_F(MainMenuTest, TheKeyboardMovesTheFocusAndReturnPressesTheFocusedButton) {
  auto focused = [this] {
    engine::GameObject* selected = engine->GetEventSystem().CurrentSelected();
    return selected != nullptr ? selected->Name() : std::string();
  };
  EXPECT_EQ(focused(), "Button_MainMenu_Begin");
  Key(engine::Key::Down);
  EXPECT_EQ(focused(), "Button_MainMenu_Settings");
  RunFrames(1);
  EXPECT_EQ(Find("Button_MainMenu_Settings").GetComponent<engine::Image>()->SpriteName(), "ui/Button_Focused");
  EXPECT_EQ(Find("Button_MainMenu_Begin").GetComponent<engine::Image>()->SpriteName(), "ui/Button_Normal");
  Key(engine::Key::Return);
  // 0.3 simulated seconds are 18 frames of 1/60, time for the press to open the settings.
  RunSeconds(0.3);
  EXPECT_TRUE(SettingsShown());
  Key(engine::Key::Escape);
  EXPECT_EQ(focused(), "Button_MainMenu_Settings") << "the focus comes back to where it was";
}

TEST_F(MainMenuTest, APadNavigatesLikeTheArrowsReturnAndEscape) {
  // Press and release lie in separate frames, so the game sees the button held for one frame.
  auto pad = [this](engine::PadButton button) {
    engine->GetPlatform().Inject(engine::PadButtonChanged{0, button, true});
    RunFrames(1);
    engine->GetPlatform().Inject(engine::PadButtonChanged{0, button, false});
    RunFrames(2);
  };
  // Two steps down from Begin pass Settings and reach Quit.
  pad(engine::PadButton::DPadDown);
  pad(engine::PadButton::DPadDown);
  EXPECT_EQ(engine->GetEventSystem().CurrentSelected()->Name(), "Button_MainMenu_Quit");
  pad(engine::PadButton::A);
  RunSeconds(0.3);
  EXPECT_TRUE(QuestionShown());
  // B answers as Escape does, with No.
  pad(engine::PadButton::B);
  EXPECT_FALSE(QuestionShown());
  EXPECT_FALSE(engine->IsQuitRequested());
}

// Derives from GameRun and not from MainMenuTest, whose SetUp would start the game before the test
// has set the platform.
class MainMenuOnPlatform : public GameRun, public testing::WithParamInterface<std::pair<Platform, bool>> {};

TEST_P(MainMenuOnPlatform, KeepsTheQuitButtonOnDesktopsOnly) {
  // Start hands this to GamePlatform before it builds the engine, so it must be set first.
  platform = GetParam().first;
  Start();
  ASSERT_TRUE(RunToMainMenu());
  RunFrames(1);
  EXPECT_EQ(engine->FindObject("Button_MainMenu_Quit") != nullptr, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Platforms, MainMenuOnPlatform,
                         testing::Values(std::pair{Platform::Linux, true}, std::pair{Platform::Win64, true},
                                         std::pair{Platform::Android, false}, std::pair{Platform::iOS, false}));

}  // namespace

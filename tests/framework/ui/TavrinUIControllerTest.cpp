/*
 * Drives the class-based calls of TavrinUIController and compares three records of the result: the
 * log, the state of the engine's scenes and the shared Journal(), to which the test screens append
 * their own calls. A load requested by class only starts in the call and needs RunFrames() to
 * finish, while Preloaded() has the scene and its controller in place when it returns. The tests
 * choose one of these two starts according to whether they look at loading itself or at a screen
 * that is already there. The controller events are static, so handlers are tied to scoped
 * connections that end with the test.
 */
#include "framework/ui/TavrinUIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestScreens.h"
#include "UIFixture.h"
#include "framework/core/Tavrin.h"

namespace {

using testscreens::GameController;
using testscreens::HollowController;
using testscreens::Journal;
using testscreens::MainMenuController;
using testscreens::MissingController;
using testscreens::PauseController;
using testscreens::SettingsController;

class TavrinUIControllerTest : public UITest {
 protected:
  // The journal is one static vector for the whole process, so entries left by an earlier test
  // would break the exact comparisons in the next one.
  TavrinUIControllerTest() { Journal().clear(); }

  // Loads a screen's scene at once, as the window manager's preloading leaves it.
  template <typename T>
  T& Preloaded() {
    // The class alone leads to the scene: PauseController gives the name "PauseController" and
    // that gives "Scenes/UI/Pause". The call goes straight to the scene manager and past
    // LoadController(), so the class is never marked as being loaded.
    engine.Scenes().LoadScene(TavrinUIController::SceneName(TavrinUIController::ClassName(typeid(T))));
    T* controller = TavrinUIController::TryGetController<T>();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
};

TEST(TavrinUIControllerSceneName, IsTheClassNameWithoutControllerUnderScenesUI) {
  // Each occurrence of "Controller" is removed, not just the ending.
  // "ControllerOfControllersController" loses three of them, and the remains "Of" and "s" join to
  // "Ofs".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"MainMenuController", "Scenes/UI/MainMenu"},
      {"InformationScreenController", "Scenes/UI/InformationScreen"},
      {"SpeechController", "Scenes/UI/Speech"},
      {"ControllerOfControllersController", "Scenes/UI/Ofs"},
  };
  for (const auto& [className, scene] : cases) EXPECT_EQ(TavrinUIController::SceneName(className), scene) << className;
}

TEST_F(TavrinUIControllerTest, ShowingAScreenThatIsNotLoadedLoadsItHiddenThenShowsItAtAnEndOfFrame) {
  // Right after the call only the request exists. The two log lines show that Show() turned into a
  // load that remembers to show the screen later.
  TavrinUIController::Show<PauseController>();
  EXPECT_FALSE(TavrinUIController::IsControllerLoaded<PauseController>());
  EXPECT_TRUE(log.Contains("TavrinUIController: LoadUIController: PauseController!"));
  EXPECT_TRUE(log.Contains("TavrinUIController: Controller to be shown will loaded first: PauseController!"));

  // The load completes at the end of the frame: the controller registers and hides.
  RunFrames(1);
  ASSERT_TRUE(engine.Scenes().IsLoaded("Scenes/UI/Pause"));
  PauseController* pause = TavrinUIController::TryGetController<PauseController>();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->Type(), "PauseController");
  // The screen was hidden on loading without its virtual Hide(), which would have written
  // "Hide:PauseController". That is why the journal is still empty after this frame.
  EXPECT_FALSE(pause->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(log.Contains("TavrinUIController: Awake: Pause!"));
  EXPECT_TRUE(log.Contains("TavrinUIController: Controller to be shown is loaded: Pause!"));
  EXPECT_TRUE(Journal().empty());

  // Then shown at the end of the next frame, by the call the creation scheduled.
  RunFrames(1);
  EXPECT_EQ(Journal(), std::vector<std::string>{"Show:PauseController"});
  EXPECT_TRUE(pause->GetGameObject().IsActiveSelf());
}

TEST_F(TavrinUIControllerTest, ShowingALoadedScreenShowsItAtOnceWithoutALoad) {
  PauseController& pause = Preloaded<PauseController>();
  EXPECT_FALSE(pause.GetGameObject().IsActiveSelf());
  // Clearing the log here limits the later "LoadUIController" check to what Show() itself writes.
  log.Clear();

  TavrinUIController::Show<PauseController>();
  EXPECT_TRUE(pause.GetGameObject().IsActiveSelf());
  EXPECT_EQ(Journal(), std::vector<std::string>{"Show:PauseController"});
  EXPECT_FALSE(log.Contains("LoadUIController"));
  TavrinUIController::Hide<PauseController>();
  EXPECT_FALSE(pause.GetGameObject().IsActiveSelf());
}

// The return value of LoadController() says that a load was started, not that it will succeed. It
// is true here although the controller is already registered.
TEST_F(TavrinUIControllerTest, APreloadedScreenWasNeverBeingLoadedSoALaterLoadIsNotRefused) {
  Preloaded<SettingsController>();
  EXPECT_TRUE(TavrinUIController::IsControllerLoaded<SettingsController>());
  // Not "being loaded": the load starts (and fails in the engine, the scene being there).
  EXPECT_TRUE(TavrinUIController::LoadController<SettingsController>());
  EXPECT_FALSE(log.Contains("currently being loaded"));
}

TEST_F(TavrinUIControllerTest, ALoadUnderWayRefusesASecondLoadAndShowsNothingForIt) {
  // The first call marks the class as being loaded, and the mark stays until the load ends. No
  // frame runs in between, so the second call meets it.
  EXPECT_TRUE(TavrinUIController::LoadController<GameController>());
  EXPECT_FALSE(TavrinUIController::LoadController<GameController>());
  EXPECT_TRUE(log.Contains("TavrinUIController: LoadUIController called for a scene currently being loaded: GameController!"));

  // Show() during a load that was started without showing is refused like any other second
  // request. It does not turn the running load into one that shows the screen, so the controller
  // arrives and the journal stays empty.
  TavrinUIController::Show<GameController>();
  RunFrames(4);
  EXPECT_TRUE(TavrinUIController::IsControllerLoaded<GameController>());
  EXPECT_TRUE(Journal().empty());
}

// The result has three states: true means this call started the load, false means the load was
// refused because one is under way, and an empty optional means the controller was there and has
// been written to the argument. The argument stays null in the case where the load has just
// started.
TEST_F(TavrinUIControllerTest, TryGetLoadGivesTheControllerOrWhetherItsLoadStarted) {
  MainMenuController* menu = nullptr;
  EXPECT_EQ(TavrinUIController::TryGetLoadController(menu), std::optional<bool>(true));
  EXPECT_EQ(menu, nullptr);
  EXPECT_EQ(TavrinUIController::TryGetLoadController(menu), std::optional<bool>(false));
  RunFrames(2);
  EXPECT_EQ(TavrinUIController::TryGetLoadController(menu), std::nullopt);
  EXPECT_EQ(menu, TavrinUIController::TryGetController<MainMenuController>());
  EXPECT_NE(menu, nullptr);
}

TEST_F(TavrinUIControllerTest, ASubscriberCancelsALoadAndAllSubscribersShareOneRecord) {
  std::vector<bool> seen;
  // The handlers capture local variables by reference and the event outlives the test. The
  // connections are declared after those variables, so they are destroyed before them.
  engine::ScopedConnection first(TavrinUIController::BeforeControllerLoaded,
                                 TavrinUIController::BeforeControllerLoaded.Subscribe(
                                     [&](std::string_view className, CancelableEventArgs& args) {
                                       EXPECT_EQ(className, "PauseController");
                                       // Both handlers receive the same argument object, in the
                                       // order of subscription. The first sees false and sets
                                       // true, the second then sees true, which gives {false,
                                       // true}.
                                       seen.push_back(args.ShouldCancel);
                                       args.ShouldCancel = true;
                                     }));
  engine::ScopedConnection second(
      TavrinUIController::BeforeControllerLoaded,
      TavrinUIController::BeforeControllerLoaded.Subscribe(
          [&](std::string_view, CancelableEventArgs& args) { seen.push_back(args.ShouldCancel); }));

  EXPECT_FALSE(TavrinUIController::LoadController<PauseController>());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(log.Contains("TavrinUIController: Canceled LoadUIController: PauseController!"));
  // The frames give a load that had been started in spite of the cancellation time to show up.
  RunFrames(3);
  EXPECT_FALSE(engine.Scenes().IsLoaded("Scenes/UI/Pause"));
  // Not left "being loaded": once nobody cancels, it loads.
  first.Reset();
  EXPECT_TRUE(TavrinUIController::LoadController<PauseController>());
}

TEST_F(TavrinUIControllerTest, UnloadingAShownScreenNeedsUnloadEvenIfActive) {
  PauseController& pause = Preloaded<PauseController>();
  std::vector<std::string> unloaded;
  engine::ScopedConnection connection(TavrinUIController::AfterControllerUnloaded,
                                      TavrinUIController::AfterControllerUnloaded.Subscribe(
                                          [&](TavrinUIController& controller) { unloaded.push_back(controller.Type()); }));
  pause.Show();

  // The argument decides whether a visible screen may be unloaded. With false the call is refused,
  // and both the scene and the controller stay.
  EXPECT_FALSE(TavrinUIController::UnloadController<PauseController>(false));
  EXPECT_TRUE(log.Contains("TavrinUIController: Failed UnloadController: PauseController! Controller Active!"));
  EXPECT_TRUE(engine.Scenes().IsLoaded("Scenes/UI/Pause"));

  // Unloading completes inside the call, with no frame in between. The handler can still ask the
  // controller for its Type(), but the reference pause must not be used after this line.
  EXPECT_TRUE(TavrinUIController::UnloadController<PauseController>(true));
  EXPECT_FALSE(engine.Scenes().IsLoaded("Scenes/UI/Pause"));
  EXPECT_FALSE(TavrinUIController::IsControllerLoaded<PauseController>());
  EXPECT_EQ(unloaded, std::vector<std::string>{"PauseController"});
  // With nothing loaded the call returns false, even when active screens may be unloaded.
  EXPECT_FALSE(TavrinUIController::UnloadController<PauseController>(true));
}

TEST_F(TavrinUIControllerTest, AHiddenScreenUnloadsUnlessASubscriberCancels) {
  Preloaded<SettingsController>();
  // The handler reads this variable through a reference, so changing it later makes the same
  // subscription let the unload pass.
  bool cancel = true;
  engine::ScopedConnection connection(
      TavrinUIController::BeforeControllerUnloaded,
      TavrinUIController::BeforeControllerUnloaded.Subscribe(
          [&](std::string_view, CancelableEventArgs& args) { args.ShouldCancel = cancel; }));

  EXPECT_FALSE(TavrinUIController::UnloadController<SettingsController>(false));
  EXPECT_TRUE(log.Contains("TavrinUIController: Canceled UnloadController: SettingsController!"));
  EXPECT_TRUE(TavrinUIController::IsControllerLoaded<SettingsController>());
  cancel = false;
  EXPECT_TRUE(TavrinUIController::UnloadController<SettingsController>(false));
  EXPECT_FALSE(engine.Scenes().IsLoaded("Scenes/UI/Settings"));
}

TEST_F(TavrinUIControllerTest, EscapeReachesShownScreensInTheOrderOfTheirLatestActivation) {
  // Pause is activated first, but hiding and showing it again moves it behind Settings, so the
  // order is Settings, then Pause. The Game screen is loaded and never shown, and gets no Escape.
  PauseController& pause = Preloaded<PauseController>();
  SettingsController& settings = Preloaded<SettingsController>();
  Preloaded<GameController>();
  pause.Show();
  settings.Show();
  pause.Hide();
  pause.Show();
  // Drops the "Show:" and "Hide:" entries of the setup, so that only the reaction to Escape is
  // compared.
  Journal().clear();

  Tavrin::OnEscapeButtonPressed.Raise();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Escape:SettingsController", "Escape:PauseController"}));

  settings.Hide();
  Journal().clear();
  Tavrin::OnEscapeButtonPressed.Raise();
  EXPECT_EQ(Journal(), std::vector<std::string>{"Escape:PauseController"});
}

TEST_F(TavrinUIControllerTest, EnablingAndDisablingAreAnnounced) {
  std::vector<std::string> events;
  engine::ScopedConnection enabled(TavrinUIController::OnControllerEnabled,
                                   TavrinUIController::OnControllerEnabled.Subscribe(
                                       [&](TavrinUIController& controller) { events.push_back("+" + controller.Type()); }));
  engine::ScopedConnection disabled(TavrinUIController::OnControllerDisabled,
                                    TavrinUIController::OnControllerDisabled.Subscribe(
                                        [&](TavrinUIController& controller) { events.push_back("-" + controller.Type()); }));
  // Loading announces nothing, although the screen is hidden on the way: the first event is the
  // "+" from Show(). Events are compared by class name, while the log lines carry the object's
  // name, "Pause".
  Preloaded<PauseController>();
  TavrinUIController::Show<PauseController>();
  TavrinUIController::Hide<PauseController>();
  EXPECT_EQ(events, (std::vector<std::string>{"+PauseController", "-PauseController"}));
  EXPECT_TRUE(log.Contains("TavrinUIController: OnEnable: Pause!"));
  EXPECT_TRUE(log.Contains("TavrinUIController: OnDisable: Pause!"));
}

TEST_F(TavrinUIControllerTest, HidingAScreenThatIsNotLoadedOnlyWarns) {
  // Unlike Show(), Hide() does not request the missing screen.
  TavrinUIController::Hide<PauseController>();
  EXPECT_TRUE(log.Contains("TavrinUIController: Hide called for not existing scene: PauseController!"));
  EXPECT_FALSE(engine.Scenes().IsLoaded("Scenes/UI/Pause"));
}

TEST_F(TavrinUIControllerTest, AScreenWhoseSceneBringsNoControllerIsNotLeftBeingLoaded) {
  struct Case {
    // LoadController is a template, so each instance is taken as a plain function pointer and both
    // classes can run through one loop.
    bool (*load)();
    const char* error;
  };
  const std::vector<Case> cases = {
      {&TavrinUIController::LoadController<HollowController>,
       "TavrinUIController: LoadUIController: the scene 'Scenes/UI/Hollow' brought no HollowController!"},
      {&TavrinUIController::LoadController<MissingController>,
       "TavrinUIController: LoadUIController: the scene 'Scenes/UI/Missing' brought no MissingController!"},
  };
  for (const Case& each : cases) {
    // True even for the screen that has no scene, because the failure is only found while the
    // frames run.
    EXPECT_TRUE(each.load());
    RunFrames(4);
    EXPECT_TRUE(log.Contains(each.error)) << each.error;
    log.Clear();
    // The next request is a new load, not refused as one under way.
    engine.Scenes().UnloadScene("Scenes/UI/Hollow");
    // A second true proves that the failed load removed its mark. The Hollow scene did load, only
    // without a controller, so it had to be unloaded before it could be requested again.
    EXPECT_TRUE(each.load());
    EXPECT_FALSE(log.Contains("currently being loaded"));
    RunFrames(4);
    engine.Scenes().UnloadScene("Scenes/UI/Hollow");
  }
}

}  // namespace

/*
 * Checks how TavrinSceneManager changes top-level and child windows and how it preloads their
 * scenes. For window changes, the screens are loaded up front, and the manager's events go into
 * the same Journal as the screens' own Show and Hide steps, so one list proves the order of both.
 * The held tests take the CloseOldWindowEvent and OpenNewWindowEvent gates from a Begin handler,
 * as a transition would, and set them later to see which steps waited. The preload tests start
 * with no scene loaded and record the frame of each finished load, since there the order in time
 * is what matters.
 */
#include "framework/ui/TavrinSceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestScreens.h"
#include "UIFixture.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinRecycler.h"
#include "framework/ui/TavrinUIController.h"
#include "framework/core/TavrinWindowNames.h"

namespace {

using testscreens::Journal;

// Every screen loaded and hidden; the manager's events written into the journal beside
// what the screens do.
class TavrinSceneManagerTest : public UITest {
 protected:
  // The journal is shared between tests rather than owned by the fixture. It is cleared last, so
  // that whatever loading the scenes or an earlier test has left there does not reach the expected
  // lists.
  TavrinSceneManagerTest() {
    for (const char* scene : {"MainMenu", "Game", "Credits", "Pause", "Settings"}) {
      engine.Scenes().LoadScene(std::string("Scenes/UI/") + scene);
    }
    // Written as old>new, for example "Begin:MainMenu>Game". The other events carry just the
    // window they concern.
    Record(TavrinSceneManager::OnWindowChangeSequenceBegin, [](TavrinWindows old, TavrinWindows window) {
      Journal().push_back("Begin:" + TavrinWindowNames::Name(old) + ">" + TavrinWindowNames::Name(window));
    });
    Record(TavrinSceneManager::OnWindowClosed,
           [](TavrinWindows window) { Journal().push_back("Closed:" + TavrinWindowNames::Name(window)); });
    Record(TavrinSceneManager::OnWindowOpened,
           [](TavrinWindows window) { Journal().push_back("Opened:" + TavrinWindowNames::Name(window)); });
    Record(TavrinSceneManager::OnChildWindowClosed,
           [](TavrinChildWindows window) { Journal().push_back("ChildClosed:" + TavrinWindowNames::Name(window)); });
    Record(TavrinSceneManager::OnChildWindowOpened,
           [](TavrinChildWindows window) { Journal().push_back("ChildOpened:" + TavrinWindowNames::Name(window)); });
    Journal().clear();
  }

  template <typename Event, typename Handler>
  void Record(Event& event, Handler handler) {
    // The manager's events are static, so a subscription that outlived its test would write every
    // later step into the journal twice.
    connections.emplace_back(event, event.Subscribe(handler));
  }

  // Opens `window` with no gate held and forgets what that did.
  void Reach(TavrinWindows window) {
    // Clearing straight after the call works because an unheld change is finished when OpenWindow
    // returns. With a gate held, the remaining steps would be written after the clear.
    TavrinSceneManager::OpenWindow(window);
    Journal().clear();
  }

  std::vector<engine::ScopedConnection> connections;
};

using Steps = std::vector<std::string>;

// Gives the full order of a change: the old screen is hidden and reported closed before the new
// one is shown and reported open. No frame is run, so all five steps must come from the call
// itself.
TEST_F(TavrinSceneManagerTest, WithNoGateHeldTheWholeChangeRunsInsideOpenWindow) {
  Reach(TavrinWindows::MainMenu);
  TavrinSceneManager::OpenWindow(TavrinWindows::Game);
  EXPECT_EQ(Journal(), (Steps{"Begin:MainMenu>Game", "Hide:MainMenuController", "Closed:MainMenu", "Show:GameController",
                              "Opened:Game"}));
  EXPECT_EQ(TavrinSceneManager::ActiveWindow(), TavrinWindows::Game);
  EXPECT_EQ(TavrinSceneManager::PreviousWindow(), TavrinWindows::MainMenu);
}

TEST_F(TavrinSceneManagerTest, TheInitialWindowIsTheOnlyOneShownAtTheFirstChange) {
  TavrinSceneManager::OpenInitialScene();
  // Preload is the window before the first change and has no screen to hide, so it gives a Closed
  // step without a Hide step.
  EXPECT_EQ(Journal(), (Steps{"Begin:Preload>MainMenu", "Closed:Preload", "Show:MainMenuController", "Opened:MainMenu"}));
}

// PreviousWindow is a request, not a window of its own: it is resolved before Begin is raised, so
// the journal names MainMenu. The manager remembers one window back. From Game with MainMenu
// before it, the first request gives MainMenu with Game before it, and the second swaps them
// again.
TEST_F(TavrinSceneManagerTest, PreviousWindowSwitchesBackAndForthBetweenTwoWindows) {
  Reach(TavrinWindows::MainMenu);
  Reach(TavrinWindows::Game);
  TavrinSceneManager::OpenWindow(TavrinWindows::PreviousWindow);
  EXPECT_EQ(TavrinSceneManager::ActiveWindow(), TavrinWindows::MainMenu);
  EXPECT_EQ(TavrinSceneManager::PreviousWindow(), TavrinWindows::Game);
  EXPECT_EQ(Journal(), (Steps{"Begin:Game>MainMenu", "Hide:GameController", "Closed:Game", "Show:MainMenuController",
                              "Opened:MainMenu"}));
  TavrinSceneManager::OpenWindow(TavrinWindows::PreviousWindow);
  EXPECT_EQ(TavrinSceneManager::ActiveWindow(), TavrinWindows::Game);
  EXPECT_EQ(TavrinSceneManager::PreviousWindow(), TavrinWindows::MainMenu);
}

// A handler holds the sequence by taking gates when it begins, as a transition does, and
// lets it go on by setting them again some frames later.
struct HeldCase {
  // Becomes the last part of the test's name, so it may hold just letters and digits.
  const char* name;
  bool takeClose;
  bool takeOpen;
  // What the journal holds when OpenWindow returns, before any gate is set again.
  Steps atOnce;
};

class TavrinSceneManagerHeldTest : public TavrinSceneManagerTest, public testing::WithParamInterface<HeldCase> {};

// Follows one change from MainMenu to Game through three stages: the steps that run at once, a
// wait in which nothing may happen, and the rest after the gates are set. Each stage compares the
// whole journal, so a step that came early, late or twice would show.
TEST_P(TavrinSceneManagerHeldTest, AHeldStepWaitsForItsGateAndRunsAtTheEndOfTheFrameItIsSet) {
  const HeldCase& held = GetParam();
  Reach(TavrinWindows::MainMenu);
  engine::ScopedConnection holder(TavrinSceneManager::OnWindowChangeSequenceBegin,
                                  TavrinSceneManager::OnWindowChangeSequenceBegin.Subscribe([&](TavrinWindows, TavrinWindows) {
                                    if (held.takeClose) {
                                      // Success means that the gate was free and is now taken by
                                      // this handler; the manager finds it closed when it reaches
                                      // the step.
                                      EXPECT_TRUE(TavrinSceneManager::CloseOldWindowEvent.TryWait());
                                    }
                                    if (held.takeOpen) {
                                      EXPECT_TRUE(TavrinSceneManager::OpenNewWindowEvent.TryWait());
                                    }
                                  }));
  TavrinSceneManager::OpenWindow(TavrinWindows::Game);
  // The handler has done its work for this change. The gates stay taken after it is disconnected,
  // as they are given back by Set alone.
  holder.Reset();
  Steps expected = held.atOnce;
  EXPECT_EQ(Journal(), expected);
  // Several frames without a change show that a held step does not go ahead after some time by
  // itself.
  RunFrames(5);
  EXPECT_EQ(Journal(), expected);

  // Set as the transition does when its animation ends: the close gate first.
  if (held.takeClose) TavrinSceneManager::CloseOldWindowEvent.Set();
  if (held.takeOpen) TavrinSceneManager::OpenNewWindowEvent.Set();
  // Set runs nothing by itself. The waiting step follows at the end of the frame, so the journal
  // is still the same here.
  EXPECT_EQ(Journal(), expected);
  RunFrames(1);
  // Appends, in their order, the steps that had not run at once. For the Open case Hide and Closed
  // are already in the list, so Show and Opened are added; for Close and Both all four are.
  for (const char* step : {"Hide:MainMenuController", "Closed:MainMenu", "Show:GameController", "Opened:Game"}) {
    if (std::find(expected.begin(), expected.end(), step) == expected.end()) expected.push_back(step);
  }
  EXPECT_EQ(Journal(), expected);
  // A step that has run must not run again in later frames.
  RunFrames(3);
  EXPECT_EQ(Journal(), expected);
}

// In the Close case the open gate is free, yet nothing is shown at once: the new window is opened
// after the old one has been closed, so holding the first step holds the second too.
INSTANTIATE_TEST_SUITE_P(
    Gates, TavrinSceneManagerHeldTest,
    testing::Values(HeldCase{"Close", true, false, {"Begin:MainMenu>Game"}},
                    HeldCase{"Open", false, true, {"Begin:MainMenu>Game", "Hide:MainMenuController", "Closed:MainMenu"}},
                    HeldCase{"Both", true, true, {"Begin:MainMenu>Game"}}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

TEST_F(TavrinSceneManagerTest, AHeldStepUsesTheWindowsOfTheMomentItRuns) {
  Reach(TavrinWindows::MainMenu);
  engine::ScopedConnection holder(TavrinSceneManager::OnWindowChangeSequenceBegin,
                                  TavrinSceneManager::OnWindowChangeSequenceBegin.Subscribe([](TavrinWindows, TavrinWindows) {
                                    // The results are not checked because this handler runs for
                                    // both changes. At the second one the gates are already taken,
                                    // and TryWait has nothing to take.
                                    TavrinSceneManager::CloseOldWindowEvent.TryWait();
                                    TavrinSceneManager::OpenNewWindowEvent.TryWait();
                                  }));
  TavrinSceneManager::OpenWindow(TavrinWindows::Game);
  RunFrames(1);
  // A second change while the first is held: both now wait, and the windows are those of
  // the second.
  TavrinSceneManager::OpenWindow(TavrinWindows::Credits);
  holder.Reset();
  // Drops the two Begin entries, leaving the list to the steps that run after the gates are set.
  Journal().clear();
  TavrinSceneManager::CloseOldWindowEvent.Set();
  TavrinSceneManager::OpenNewWindowEvent.Set();
  RunFrames(1);
  // The change held first was MainMenu to Game, but by now the windows are Game and Credits. The
  // steps follow these, and they run once although two changes were waiting.
  EXPECT_EQ(Journal(), (Steps{"Hide:GameController", "Closed:Game", "Show:CreditsController", "Opened:Credits"}));
}

// Child windows change inside the call, with no Begin step. A close is reported even when nothing
// was open, hence "ChildClosed:None" at the start. The last part asks for PreviousWindow, which is
// resolved to Pause, so Settings becomes the previous child window in turn.
TEST_F(TavrinSceneManagerTest, AChildWindowOpensAfterClosingTheOneThatWasOpen) {
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Pause);
  EXPECT_EQ(Journal(), (Steps{"ChildClosed:None", "Show:PauseController", "ChildOpened:Pause"}));
  EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::Pause);
  EXPECT_EQ(TavrinSceneManager::PreviousChildWindow(), TavrinChildWindows::None);

  Journal().clear();
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Settings);
  EXPECT_EQ(Journal(),
            (Steps{"Hide:PauseController", "ChildClosed:Pause", "Show:SettingsController", "ChildOpened:Settings"}));

  Journal().clear();
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::PreviousWindow);
  EXPECT_EQ(Journal(),
            (Steps{"Hide:SettingsController", "ChildClosed:Settings", "Show:PauseController", "ChildOpened:Pause"}));
  EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::Pause);
  EXPECT_EQ(TavrinSceneManager::PreviousChildWindow(), TavrinChildWindows::Settings);
}

// Neither window gives a Show or Hide step here, but the manager still tracks them: Speech counts
// as open, so opening the next one reports it closed.
TEST_F(TavrinSceneManagerTest, ChildWindowsWithoutAControllerAreOnlyRecorded) {
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Speech);
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::InformationScreen);
  EXPECT_EQ(Journal(), (Steps{"ChildClosed:None", "ChildOpened:Speech", "ChildClosed:Speech",
                              "ChildOpened:InformationScreen"}));
}

// Closing moves the active child window into the previous one and sets the active one to None. The
// first close thus leaves Pause as previous; the second moves None there, so Pause is forgotten.
// No ChildOpened follows a close.
TEST_F(TavrinSceneManagerTest, ClosingWithNoChildWindowOpenLeavesNoneAsThePreviousOne) {
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Pause);
  TavrinSceneManager::CloseChildWindow();
  EXPECT_EQ(TavrinSceneManager::PreviousChildWindow(), TavrinChildWindows::Pause);
  EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::None);
  Journal().clear();
  TavrinSceneManager::CloseChildWindow();
  EXPECT_EQ(TavrinSceneManager::PreviousChildWindow(), TavrinChildWindows::None);
  EXPECT_EQ(Journal(), Steps{"ChildClosed:None"});
}

TEST_F(TavrinSceneManagerTest, ATopLevelChangeLeavesTheChildWindowAlone) {
  Reach(TavrinWindows::Game);
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Pause);
  Journal().clear();
  TavrinSceneManager::OpenWindow(TavrinWindows::MainMenu);
  EXPECT_EQ(TavrinSceneManager::ActiveChildWindow(), TavrinChildWindows::Pause);
  // Checked by count, not against a full list, because the change from Game to MainMenu writes its
  // own steps into the journal.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Hide:PauseController"), 0);
}

// Needs no fixture, since the path is worked out from the window's name alone. The function takes
// both kinds of window, and the paths match those the fixture above loads its screens from.
TEST(TavrinSceneManagerNames, AWindowsSceneIsItsNameUnderScenesUI) {
  EXPECT_EQ(TavrinSceneManager::ResolveSceneName(TavrinWindows::MainMenu), "Scenes/UI/MainMenu");
  EXPECT_EQ(TavrinSceneManager::ResolveSceneName(TavrinWindows::Credits), "Scenes/UI/Credits");
  EXPECT_EQ(TavrinSceneManager::ResolveSceneName(TavrinChildWindows::InformationScreen), "Scenes/UI/InformationScreen");
  EXPECT_EQ(TavrinSceneManager::ResolveSceneName(TavrinChildWindows::Pause), "Scenes/UI/Pause");
}

// Preloading starts from nothing loaded, with a recycler whose loading ends the chain.
class TavrinSceneManagerPreloadTest : public UITest {
 protected:
  TavrinSceneManagerPreloadTest() {
    // The recycler gets no templates, so its load consists of the closing event that the tests
    // wait for.
    engine.CreateGameObject("Recycler").AddComponent<TavrinRecycler>();
    connections.emplace_back(TavrinUIController::AfterControllerLoaded,
                             TavrinUIController::AfterControllerLoaded.Subscribe([this](TavrinUIController& controller) {
                               // The active state is read while the event is being raised, which
                               // shows whether a screen was visible at the moment it finished
                               // loading.
                               loads.push_back({controller.Type(), Frame(), controller.GetGameObject().IsActiveSelf()});
                             }));
    connections.emplace_back(TavrinRecycler::OnAllAssetsLoaded,
                             TavrinRecycler::OnAllAssetsLoaded.Subscribe([this] { recyclerLoadedFrame = Frame(); }));
  }

  struct Load {
    std::string type;
    std::uint64_t frame;
    bool shown;
  };
  std::vector<Load> loads;
  // Zero stands for not loaded yet; a finished load overwrites it with the frame it came in.
  std::uint64_t recyclerLoadedFrame = 0;
  std::vector<engine::ScopedConnection> connections;
};

// Two windows, two child windows and the initial window make five loads. The top-level list goes
// first, then the child list, and the initial window comes last although it is the first to be
// shown. The recycler follows when the queue is empty.
TEST_F(TavrinSceneManagerPreloadTest, ScenesLoadOneAfterAnotherInQueueOrderThenTheRecyclerLoads) {
  TavrinSettings settings;
  settings.UIsToPreload = {TavrinWindows::Credits, TavrinWindows::Game};
  settings.ChildUIsToPreload = {TavrinChildWindows::Pause, TavrinChildWindows::InformationScreen};
  settings.InitialScene = TavrinWindows::MainMenu;
  Tavrin::SetSettings(settings);

  TavrinSceneManager::StartPreloading();
  RunFrames(30);
  // Stops the test on a wrong count, because the loop below uses the same index for `order`.
  ASSERT_EQ(loads.size(), 5u);
  const std::vector<std::string> order = {"CreditsController", "GameController", "PauseController",
                                          "InformationScreenController", "MainMenuController"};
  for (std::size_t i = 0; i < loads.size(); ++i) {
    EXPECT_EQ(loads[i].type, order[i]);
    EXPECT_FALSE(loads[i].shown);
    // Each load begins once the one before is done, so no two complete in one frame.
    if (i > 0) {
      EXPECT_GT(loads[i].frame, loads[i - 1].frame);
    }
  }
  EXPECT_GT(recyclerLoadedFrame, loads.back().frame);
  for (const std::string& type : order) EXPECT_TRUE(TavrinUIController::IsControllerLoaded(type));
  // Preloaded screens are in the registry, not "being loaded": showing one is immediate.
  TavrinUIController::Show<testscreens::PauseController>();
  EXPECT_TRUE(TavrinUIController::TryGetController<testscreens::PauseController>()->GetGameObject().IsActiveSelf());
}

TEST_F(TavrinSceneManagerPreloadTest, EmptyListsStillLoadTheInitialWindowAndThenTheRecycler) {
  TavrinSettings settings;
  // The child list has to be emptied by hand, while UIsToPreload is left as it is: the single load
  // expected below shows that it is empty by default.
  settings.ChildUIsToPreload.clear();
  settings.InitialScene = TavrinWindows::Credits;
  Tavrin::SetSettings(settings);

  TavrinSceneManager::StartPreloading();
  RunFrames(10);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].type, "CreditsController");
  EXPECT_GT(recyclerLoadedFrame, loads[0].frame);
}

TEST_F(TavrinSceneManagerPreloadTest, AScenePreloadedAfterTheQueueDrainedMeetsTheRecyclersRefusal) {
  TavrinSettings settings;
  settings.ChildUIsToPreload.clear();
  Tavrin::SetSettings(settings);
  TavrinSceneManager::StartPreloading();
  RunFrames(10);
  // Makes sure that the first chain has ended, recycler included. A scene queued earlier would
  // just join the running queue, and the recycler would not be asked a second time.
  ASSERT_NE(recyclerLoadedFrame, 0u);

  // Loading starts again for this one scene, and the drained queue once more asks the recycler to
  // load. That is refused with a message, while the scene itself is loaded and registered as
  // usual.
  TavrinSceneManager::QueueSceneToLoad("Scenes/UI/Pause");
  RunFrames(10);
  EXPECT_TRUE(TavrinUIController::IsControllerLoaded<testscreens::PauseController>());
  EXPECT_TRUE(log.Contains("TavrinRecycler is already initialized!"));
}

}  // namespace

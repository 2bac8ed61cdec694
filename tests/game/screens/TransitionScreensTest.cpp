// The screens between screens: the scene-swap panel that holds a window change, and the
// memory cleaner's middle scene.
#include "engine/ui/Image.h"
#include "game/screens/MemoryCleaner.h"
#include "game/screens/SceneSwapAnimationController.h"
#include "tests/game/screens/GameRun.h"

namespace {

class TransitionScreensTest : public GameRun {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    RunFrames(1);
  }
  // Finds the menu through its Begin button, so this turns false once the engine no longer has
  // that object.
  bool MenuShown() { return engine->FindObject("Button_MainMenu_Begin") != nullptr; }
};

TEST_F(TransitionScreensTest, TheSwapPanelHoldsAWindowChangeUntilItCoversTheScreen) {
  engine->Scenes().LoadSceneAsync("Scenes/UI/SceneSwapAnimation");
  RunFrames(2);
  auto* swap = TavrinUIController::TryGetController<SceneSwapAnimationController>();
  ASSERT_NE(swap, nullptr);
  EXPECT_FALSE(swap->GetGameObject().IsActiveSelf()) << "it starts hidden";
  // As a window change begins, the handler takes a wait on both closing and opening before it
  // starts the swap's hide. With either wait missing, that step would not be held back for the
  // panel.
  const engine::EventToken hold =
      TavrinSceneManager::OnWindowChangeSequenceBegin.Subscribe([swap](TavrinWindows, TavrinWindows) {
        TavrinSceneManager::CloseOldWindowEvent.TryWait();
        TavrinSceneManager::OpenNewWindowEvent.TryWait();
        swap->HideOldScene();
      });
  std::vector<TavrinWindows> closed;
  const engine::EventToken closing =
      TavrinSceneManager::OnWindowClosed.Subscribe([&](TavrinWindows window) { closed.push_back(window); });
  TavrinSceneManager::OpenWindow(TavrinWindows::Credits);
  const engine::Image* panel = swap->AnimationPanel.Get();
  // Stops 0.1 s short of the end, where the old window must still be there and the panel clear.
  // The next 0.15 s lands 0.05 s past AnimationTime, when the panel is opaque and the menu gone.
  RunSeconds(swap->AnimationTime - 0.1);
  EXPECT_TRUE(MenuShown());
  EXPECT_FLOAT_EQ(panel->Alpha(), 0.0f) << "the panel switches at the end, it does not fade";
  RunSeconds(0.15);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(closed, std::vector<TavrinWindows>{TavrinWindows::MainMenu});
  // Both events are static and outlive this test, while the handlers hold a pointer to the panel's
  // controller and a reference to a local vector, so they must go before the test returns.
  TavrinSceneManager::OnWindowChangeSequenceBegin.Unsubscribe(hold);
  TavrinSceneManager::OnWindowClosed.Unsubscribe(closing);

  swap->ShowNewScene();
  RunSeconds(swap->AnimationTime + 0.05);
  EXPECT_FLOAT_EQ(panel->Alpha(), 0.0f);
  EXPECT_FALSE(swap->GetGameObject().IsActiveSelf());
}

TEST_F(TransitionScreensTest, TheMemoryCleanerStaysItsMinimumTimeThenLeavesTheTargetScene) {
  MemoryCleaner::StartCleaningProcess("Loading", 1.0f);
  RunFrames(3);
  EXPECT_TRUE(engine->Scenes().IsLoaded("MemoryCleaner"));
  EXPECT_FALSE(engine->Scenes().IsLoaded("Scenes/UI/MainMenu")) << "every open scene made way";
  EXPECT_NE(engine->FindObject("Tavrin"), nullptr) << "what lives for the whole run stays";
  // Half a second is enough for the target to load but leaves the 1 s minimum running. The 0.6 s
  // below brings the total to at least 1.1 s, so the timer has ended.
  RunSeconds(0.5);
  EXPECT_TRUE(log.Contains("MemoryCleaner: OnTargetSceneLoaded!"));
  EXPECT_TRUE(engine->Scenes().IsLoaded("Loading"));
  EXPECT_TRUE(engine->Scenes().IsLoaded("MemoryCleaner")) << "a quick target waits for the timer";
  RunSeconds(0.6);
  EXPECT_TRUE(log.Contains("MemoryCleaner: OnTimerCompleted!"));
  EXPECT_FALSE(engine->Scenes().IsLoaded("MemoryCleaner"));
  EXPECT_TRUE(engine->Scenes().IsLoaded("Loading"));
}

TEST_F(TransitionScreensTest, WithNoMinimumTimeTheMiddleSceneGoesOnceTheTargetIsLoaded) {
  MemoryCleaner::StartCleaningProcess("Loading", 0.0f);
  // With no minimum to time against, the test polls for the target, up to 2 s, and then allows
  // three frames for the middle scene to go.
  ASSERT_TRUE(RunUntil([this] { return engine->Scenes().IsLoaded("Loading"); }, 2.0));
  RunFrames(3);
  EXPECT_FALSE(engine->Scenes().IsLoaded("MemoryCleaner"));
  EXPECT_TRUE(log.Contains("MemoryCleaner: OnUnusedResourcesUnloaded!"));
}

}  // namespace

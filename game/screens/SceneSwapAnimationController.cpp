/*
 * Covers a window change in two halves, each a routine that sets the panel, waits and sets it
 * again. The first half ends by setting the two window manager events, which is how control passes
 * to the waiting change; the second half is started from outside once the new window may be seen.
 */
#include "game/screens/SceneSwapAnimationController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinSceneManager.h"

namespace {

const bool registered = TavrinUIController::Register<SceneSwapAnimationController>("SceneSwapAnimationController");

}  // namespace

void SceneSwapAnimationController::DeclareFields(engine::FieldList<SceneSwapAnimationController>& fields) {
  using T = SceneSwapAnimationController;
  fields.Add("AnimationTime", &T::AnimationTime).Add("AnimationPanel", &T::AnimationPanel);
}

void SceneSwapAnimationController::HideOldScene() {
  GetGameObject().SetActive(true);
  // A second call during a running half restarts the wait from zero, so two halves do not both
  // write the alpha.
  StopAllRoutines();
  StartRoutine(BeginningAnimation());
}

void SceneSwapAnimationController::ShowNewScene() { StartRoutine(EndingAnimation()); }

void SceneSwapAnimationController::SetPanelAlpha(float alpha) {
  if (engine::Image* panel = AnimationPanel.Get()) panel->SetColor(engine::Color{1.0f, 1.0f, 1.0f, alpha});
}

engine::Routine SceneSwapAnimationController::WaitAnimationTime() {
  double elapsed = 0.0;
  // Time is added after the frame wait, so the end falls on the first frame that reaches the
  // target: 0.5 s at 0.2 s a frame takes three frames (0.2, 0.4, 0.6). A time of 0 or less returns
  // without waiting.
  while (elapsed < AnimationTime) {
    co_await Tavrin::WaitForEndOfFrame;
    elapsed += GetEngine().GetTime().DeltaTime();
  }
}

engine::Routine SceneSwapAnimationController::BeginningAnimation() {
  SetPanelAlpha(0.0f);
  co_await WaitAnimationTime();
  // The panel must be opaque before the events are set, or the swap of windows would be seen.
  SetPanelAlpha(1.0f);
  TavrinSceneManager::CloseOldWindowEvent.Set();
  TavrinSceneManager::OpenNewWindowEvent.Set();
}

engine::Routine SceneSwapAnimationController::EndingAnimation() {
  SetPanelAlpha(1.0f);
  co_await WaitAnimationTime();
  SetPanelAlpha(0.0f);
  GetGameObject().SetActive(false);
}

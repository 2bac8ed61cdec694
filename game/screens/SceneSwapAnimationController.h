#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/ui/TavrinUIController.h"

namespace engine {
class Image;
}

/// A full-screen panel that covers a window change: `HideOldScene` shows it and, after
/// `AnimationTime` (scaled seconds), switches the panel fully on and lets the window
/// manager go on (the close gate, then the open gate); `ShowNewScene` switches it off
/// again after another `AnimationTime` and hides the controller. The panel switches at
/// the end of each half, it does not fade; its picture gives the colour, the two states
/// are white with alpha 0 and 1.
///
/// Nothing in the game starts it; it is there for callers that hold a window change.
/// It starts hidden; Escape does nothing on it.
class SceneSwapAnimationController final : public TavrinUIController {
 public:
  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<SceneSwapAnimationController>& fields);

  float AnimationTime = 0.5f;
  engine::Ref<engine::Image> AnimationPanel;

  /// Shows the controller, stops whatever it was doing and starts the beginning half.
  void HideOldScene();
  /// Starts the ending half (a beginning half still running goes on as well).
  void ShowNewScene();

 private:
  engine::Routine BeginningAnimation();
  engine::Routine EndingAnimation();
  engine::Routine WaitAnimationTime();
  void SetPanelAlpha(float alpha);
};

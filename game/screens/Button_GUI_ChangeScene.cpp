/*
 * Runs the click in a fixed order: the act is opened first, then the menu is hidden and the speech
 * screen shown, and last that screen is darkened if its controller can be had at once.
 */
#include "game/screens/Button_GUI_ChangeScene.h"

#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"
#include "game/screens/MainMenuController.h"
#include "game/story/ActManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Button_GUI_ChangeScene>("Button_GUI_ChangeScene");

}  // namespace

void Button_GUI_ChangeScene::OnPointerClick(const engine::PointerEventData& /*pointer*/) {
  ActManager::OpenAct(Acts::Act_0_Prologue, SpawnPositions::None);
  TavrinUIController::Hide<MainMenuController>();
  TavrinUIController::Show<SpeechController>();
  // `Show` does not promise a controller by the time it returns, so it is looked up and tested;
  // without one only the darkening is dropped, and the act stays open.
  if (SpeechController* speech = TavrinUIController::TryGetController<SpeechController>()) {
    speech->ChangeDarkness(1.0f, 0.0f);
  } else {
    // Show has started loading it; it comes up clear over the prologue's own fade.
    TavrinLogger::LogWarning("Button: Click: {0}: the speech screen is not loaded; it cannot be darkened!",
                             GetGameObject().Name());
  }
  TavrinLogger::LogInformation("Button: Click: {0}!", GetGameObject().Name());
}

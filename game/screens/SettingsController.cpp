/*
 * Keeps the settings screen's sound label in step with the stored level and saves the choices when
 * the screen goes away. The buttons hold no state of their own: they change the level or the
 * language through `SettingsScreenActions`, and the label comes back through the level event. That
 * subscription runs from `Awake` to `OnDestroy`, so it also covers the time the screen is hidden.
 */
#include "game/screens/SettingsController.h"

#include "engine/core/GameObject.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinLocalizer.h"
#include "game/screens/SettingsScreenActions.h"

namespace {

const bool registered = TavrinUIController::Register<SettingsController>("SettingsController");

}  // namespace

void SettingsController::DeclareFields(engine::FieldList<SettingsController>& fields) {
  using T = SettingsController;
  fields.Add("Localizer_SoundStatus", &T::Localizer_SoundStatus)
      .Method("HandleExitButton", &T::HandleExitButton)
      .Method("HandleSoundButton", &T::HandleSoundButton)
      .Method("HandleLanguageButton", &T::HandleLanguageButton);
}

void SettingsController::Awake() {
  // The base step registers the screen and hides it.
  TavrinUIController::Awake();
  SettingsScreenActions::ShowSoundStatus(Localizer_SoundStatus.Get());
  Tavrin::OnSoundSettingChanged.Subscribe(this, &SettingsController::OnSoundSettingChanged);
}

void SettingsController::OnEnable() {
  TavrinUIController::OnEnable();
  SettingsScreenActions::ShowSoundStatus(Localizer_SoundStatus.Get());
}

void SettingsController::OnDisable() {
  TavrinUIController::OnDisable();
  // Escape and the exit button both just hide the screen, so the saving sits here once for both.
  SettingsScreenActions::SaveSettings();
}

void SettingsController::OnDestroy() {
  // Dropped before the base step, while this object is still whole; the event would otherwise keep
  // a pointer to it.
  Tavrin::OnSoundSettingChanged.Unsubscribe(this);
  TavrinUIController::OnDestroy();
}

void SettingsController::OnApplicationPause(bool paused) {
  // Going to the background saves at once, without waiting for the screen to close; coming back
  // writes nothing.
  if (paused) SettingsScreenActions::SaveSettings();
}

void SettingsController::OnEscapeButtonPressed() { Hide(); }

void SettingsController::HandleExitButton() { Hide(); }

void SettingsController::HandleSoundButton() {
  // The label follows through the sound level event.
  SettingsScreenActions::ToggleSound();
}

void SettingsController::HandleLanguageButton() { SettingsScreenActions::SelectNextLanguage(); }

SettingsController::Localizations SettingsController::GetNextLanguage() {
  return SettingsScreenActions::GetNextLanguage();
}

// Reads the level afresh instead of using the argument, so this path and `OnEnable` show the same
// thing.
void SettingsController::OnSoundSettingChanged(int /*level*/) {
  SettingsScreenActions::ShowSoundStatus(Localizer_SoundStatus.Get());
}

#pragma once

#include "engine/core/Ref.h"
#include "framework/ui/TavrinUIController.h"
#include "game/screens/Localizations.h"

class TavrinLocalizer;

/// The settings screen, the child window `Settings`, shown over the main menu: the
/// music and sound levels (its level widgets), a sound on/off switch and the language
/// cycle. Its closing saves the choices, and so does the application going to the
/// background while it is shown ("settings.json" and "Settings.json" both).
///
/// Escape and its exit button hide it directly, so the window manager keeps it as the
/// active child window until another child window opens. The label of the sound state
/// follows every sound level change and is refreshed whenever the screen shows.
class SettingsController final : public TavrinUIController {
 public:
  using Localizations = ::Localizations;

  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<SettingsController>& fields);

  /// Shows "Game_On" or "Game_Off"; its key is set here.
  engine::Ref<TavrinLocalizer> Localizer_SoundStatus;

  void HandleExitButton();
  void HandleSoundButton();
  void HandleLanguageButton();
  static Localizations GetNextLanguage();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnEscapeButtonPressed() override;

 private:
  void OnSoundSettingChanged(int level);
};

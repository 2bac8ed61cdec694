/*
 * Showing and hiding this screen carry the pause itself: enabling it holds off game input and
 * stops the clock, and disabling it undoes both and saves the settings. The ways out therefore
 * just close the child window and leave the undoing to `OnDisable`. The sound and language buttons
 * go through `SettingsScreenActions`, and the sound label is redrawn by the level event subscribed
 * in `Awake`. Leaving for the main menu additionally takes down the story and swaps the music.
 */
#include "game/screens/PauseController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinButtonClip.h"
#include "framework/ui/TavrinLocalizer.h"
#include "framework/ui/TavrinSceneManager.h"
#include "game/screens/SettingsScreenActions.h"
#include "game/story/ActManager.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = TavrinUIController::Register<PauseController>("PauseController");

constexpr int MUSIC_LAYER = 0;
constexpr int SECOND_MUSIC_LAYER = 1;

}  // namespace

void PauseController::DeclareFields(engine::FieldList<PauseController>& fields) {
  using T = PauseController;
  fields.Asset("MainMenuClip", &T::MainMenuClip, "clip")
      .Add("Localizer_SoundStatus", &T::Localizer_SoundStatus)
      .Method("HandleExitButton", &T::HandleExitButton)
      .Method("HandleSoundButton", &T::HandleSoundButton)
      .Method("HandleLanguageButton", &T::HandleLanguageButton);
}

void PauseController::Awake() {
  // The base step registers the screen and hides it.
  TavrinUIController::Awake();
  _mainMenuClip = TavrinButtonClip::Find(*this, MainMenuClip);
  SettingsScreenActions::ShowSoundStatus(Localizer_SoundStatus.Get());
  Tavrin::OnSoundSettingChanged.Subscribe(this, &PauseController::OnSoundSettingChanged);
}

void PauseController::OnEnable() {
  // The hold on input begins before the base step here and ends after it in `OnDisable`, so it
  // spans both base calls.
  InputManager::BeginPause();
  TavrinUIController::OnEnable();
  engine::Engine& engine = GetEngine();
  engine.GetTime().SetTimeScale(0.0);
  engine.GetInput().SetCursorVisible(true);
  SettingsScreenActions::ShowSoundStatus(Localizer_SoundStatus.Get());
}

void PauseController::OnDisable() {
  TavrinUIController::OnDisable();
  InputManager::EndPause();
  engine::Engine& engine = GetEngine();
  // The scale goes to 1 whatever it was before the pause; no earlier value is remembered.
  engine.GetTime().SetTimeScale(1.0);
  engine.GetInput().SetCursorVisible(false);
  SettingsScreenActions::SaveSettings();
}

void PauseController::OnDestroy() {
  // The event was given a pointer to this object, so it has to be dropped before the object is
  // gone.
  Tavrin::OnSoundSettingChanged.Unsubscribe(this);
  TavrinUIController::OnDestroy();
}

void PauseController::OnApplicationPause(bool paused) {
  if (paused) SettingsScreenActions::SaveSettings();
}

void PauseController::OnEscapeButtonPressed() { TavrinSceneManager::CloseChildWindow(); }

void PauseController::HandleExitButton() {
  TavrinSceneManager::CloseChildWindow();
  if (auto* speech = TryGetController<SpeechController>()) speech->CancelAll();
  // This also forgets acts still loading, so one that finishes later does not open over the main
  // menu.
  ActManager::CloseAct();
  if (engine::AudioSource* music = TavrinUISound::GetBackgroundMusic(MUSIC_LAYER)) {
    // The act's cross-fade would start the act's music over the menu's, and a killed
    // fade leaves the layer at whatever volume it had reached.
    GetEngine().GetTweens().KillTweensOf(*music);
    music->SetVolume(Tavrin::GetMaximumSoundVolume());
  }
  TavrinUISound::StopBackgroundMusic(SECOND_MUSIC_LAYER);
  TavrinUISound::PlayBackgroundMusic(_mainMenuClip, 1.0f, 1.0f, MUSIC_LAYER);
  TavrinSceneManager::OpenWindow(TavrinWindows::MainMenu);
}

void PauseController::HandleSoundButton() {
  // The label follows through the sound level event.
  SettingsScreenActions::ToggleSound();
}

void PauseController::HandleLanguageButton() { SettingsScreenActions::SelectNextLanguage(); }

PauseController::Localizations PauseController::GetNextLanguage() { return SettingsScreenActions::GetNextLanguage(); }

// The level argument is not needed, as `ShowSoundStatus` reads the current level from `Tavrin`
// itself.
void PauseController::OnSoundSettingChanged(int /*level*/) {
  SettingsScreenActions::ShowSoundStatus(Localizer_SoundStatus.Get());
}

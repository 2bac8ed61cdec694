/*
 * Applies the player's choices to the running game and mirrors the levels into the user settings
 * record. Level changes reach the files when `SaveSettings` is called, which the screens do on
 * closing.
 */
#include "game/screens/SettingsScreenActions.h"

#include "framework/core/Tavrin.h"
#include "framework/core/TavrinUserSettings.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinLocalizer.h"

void SettingsScreenActions::SetMusicLevel(int level) {
  Tavrin::SetMusicLevel(level);
  // The level is read back instead of copying the argument, so the record gets the clamped value:
  // a request for 12 stores 8 in both. Without a record just the running level changes.
  if (TavrinUserSettings* record = TavrinUserSettings::Instance()) record->MusicLevel = Tavrin::MusicLevel();
}

void SettingsScreenActions::SetSoundLevel(int level) {
  Tavrin::SetSoundLevel(level);
  if (TavrinUserSettings* record = TavrinUserSettings::Instance()) record->SoundLevel = Tavrin::SoundLevel();
}

// From level 5 two calls give 0 and then 1. Going through `SetSoundLevel` keeps the record in
// step.
void SettingsScreenActions::ToggleSound() { SetSoundLevel(Tavrin::SoundLevel() == 0 ? 1 : 0); }

const char* SettingsScreenActions::SoundStatusTerm(int soundLevel) {
  return soundLevel != 0 ? SOUND_ON_TERM : SOUND_OFF_TERM;
}

void SettingsScreenActions::ShowSoundStatus(TavrinLocalizer* label) {
  if (label == nullptr) return;
  label->Term = SoundStatusTerm(Tavrin::SoundLevel());
  label->UpdateLabel();
}

Localizations SettingsScreenActions::GetNextLanguage() {
  std::optional<Localizations> current;
  // A name that does not parse leaves `current` empty, which leads on to the default. The default
  // then counts as the current language, so the result is the one after it.
  if (const auto& language = TavrinLocalizationManager::CurrentLanguage()) current = ParseLocalization(*language);
  if (!current && Tavrin::Settings() != nullptr) current = ParseLocalization(Tavrin::Settings()->DefaultLanguage);
  return current ? NextLocalization(*current) : Localizations::English;
}

void SettingsScreenActions::SelectNextLanguage() {
  TavrinLocalizationManager::SetCurrentLanguage(LocalizationName(GetNextLanguage()));
}

void SettingsScreenActions::SaveSettings() {
  Tavrin::SaveSettings();
  TavrinUserSettings::Save();
}

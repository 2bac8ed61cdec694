#pragma once

#include "game/screens/Localizations.h"

class TavrinLocalizer;

/// What the pause and the settings screen share: the player's level writes, the sound
/// switch with the label of its state, the language cycle and saving the choices.
///
/// Every level written here is also copied into the user settings record
/// ("Settings.json"), which start-up applies, so a level the player chose is still
/// there at the next start.
class SettingsScreenActions {
 public:
  static constexpr const char* SOUND_ON_TERM = "Game_On";
  static constexpr const char* SOUND_OFF_TERM = "Game_Off";

  /// The root's level (clamped to 0..8), then the record's copy of the stored value.
  static void SetMusicLevel(int level);
  static void SetSoundLevel(int level);

  /// Sound level 1 from 0 (not the level before muting), 0 from any other level.
  static void ToggleSound();
  /// `SOUND_ON_TERM` for a level above 0, else `SOUND_OFF_TERM`.
  static const char* SoundStatusTerm(int soundLevel);
  /// Gives the label the key of the current sound level and refreshes it; a label that
  /// is not created yet shows it when it is. Nothing without a label.
  static void ShowSoundStatus(TavrinLocalizer* label);

  /// The language after the current one. A current language outside the cycle (or none)
  /// counts as the configured default language; a default outside it as well starts the
  /// cycle at `English`.
  static Localizations GetNextLanguage();
  /// Makes the next language the current one.
  static void SelectNextLanguage();

  /// Writes the root's "settings.json" and the record's "Settings.json".
  static void SaveSettings();
};

#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/TavrinUIController.h"
#include "framework/ui/TavrinUISound.h"
#include "game/screens/Localizations.h"

class TavrinLocalizer;

/// The pause screen, the child window `Pause`, over the game: while it is open the game
/// clock stands still (time scale 0), game input is held off and the cursor is shown. It
/// offers the settings screen's music and sound levels, sound switch and language cycle,
/// a way back into the game and a way out to the main menu.
///
/// Closing it by any road (Escape, a pad's B or Start, its Continue button, the exit)
/// gives game input the value last written to the switch while it was open (what it was
/// when the pause opened, unless an act or a conversation changed it meanwhile), sets the
/// time scale to 1, hides the cursor and saves "settings.json" and "Settings.json". The
/// application going to the background while it is open saves both files as well.
class PauseController final : public TavrinUIController {
 public:
  using Localizations = ::Localizations;

  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<PauseController>& fields);

  /// The menu music the exit starts (asset name); empty for none.
  std::string MainMenuClip;
  /// Shows "Game_On" or "Game_Off"; its key is set here.
  engine::Ref<TavrinLocalizer> Localizer_SoundStatus;

  /// Leaves the game for the main menu, cancelling everything the story had under way:
  /// closes this screen, cancels the speech screen's conversation and fades, closes the
  /// act, stops the act's music cross-fade on layer 0 and the music of layer 1, plays
  /// `MainMenuClip` on layer 0 at full volume and opens the window `MainMenu`.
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

  TavrinUISound::Clip _mainMenuClip;
};

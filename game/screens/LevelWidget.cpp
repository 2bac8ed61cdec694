/*
 * Ties a settings widget to the music or sound level: Awake takes the element, applies the present
 * level and subscribes to changes, and OnDestroy unsubscribes.
 */
#include "game/screens/LevelWidget.h"

#include "framework/core/Tavrin.h"
#include "game/screens/SettingsScreenActions.h"

namespace {

engine::Event<int>& EventOf(SettingsLevel level) {
  return level == SettingsLevel::Music ? Tavrin::OnMusicSettingChanged : Tavrin::OnSoundSettingChanged;
}

}  // namespace

int LevelWidget::Current(SettingsLevel level) {
  return level == SettingsLevel::Music ? Tavrin::MusicLevel() : Tavrin::SoundLevel();
}

void LevelWidget::Write(SettingsLevel level, int value) {
  if (level == SettingsLevel::Music) {
    SettingsScreenActions::SetMusicLevel(value);
  } else {
    SettingsScreenActions::SetSoundLevel(value);
  }
}

void LevelWidget::Awake() {
  // Without its element a widget never subscribes, so no level change reaches its Apply.
  if (!TakeElement()) return;
  Apply(Current(Follows()));
  EventOf(Follows()).Subscribe(this, &LevelWidget::OnLevelChanged);
}

void LevelWidget::OnDestroy() { EventOf(Follows()).Unsubscribe(this); }

/*
 * Shows a settings level as the fill of an image. The base class calls TakeElement once, then
 * Apply for the current level and each announced change; Follows picks both the level and its
 * maximum.
 */
#include "game/screens/LevelBarFill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool musicRegistered = engine::RegisterComponent<Bar_Settings_MusicLevel_Fill>("Bar_Settings_MusicLevel_Fill");
const bool soundRegistered = engine::RegisterComponent<Bar_Settings_SoundLevel_Fill>("Bar_Settings_SoundLevel_Fill");

}  // namespace

bool LevelBarFill::TakeElement() {
  _fill = GetComponent<engine::Image>();
  if (!_fill) TavrinLogger::LogError("{0}: there is no image to fill!", GetGameObject().Path());
  return static_cast<bool>(_fill);
}

void LevelBarFill::Apply(int level) {
  GetGameObject().SetActive(level > 0);
  const TavrinSettings* settings = Tavrin::Settings();
  const int maximum = settings == nullptr                 ? 0
                      : Follows() == SettingsLevel::Music ? settings->MaximumMusicLevel
                                                          : settings->MaximumSoundLevel;
  if (engine::Image* fill = _fill.Get()) {
    // Divides as floats, so level 2 of 8 gives 0.25 and not 0. Missing settings or a maximum of 0
    // give an empty bar instead of a division by zero.
    fill->SetFillAmount(maximum > 0 ? static_cast<float>(level) / static_cast<float>(maximum) : 0.0f);
  }
}

#include "game/screens/LevelStepButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool musicDown = engine::RegisterComponent<Button_Settings_Music_Down>("Button_Settings_Music_Down");
const bool musicUp = engine::RegisterComponent<Button_Settings_Music_Up>("Button_Settings_Music_Up");
const bool soundDown = engine::RegisterComponent<Button_Settings_Sound_Down>("Button_Settings_Sound_Down");
const bool soundUp = engine::RegisterComponent<Button_Settings_Sound_Up>("Button_Settings_Sound_Up");

}  // namespace

void LevelStepButton::OnClick() { Write(Follows(), Current(Follows()) + Step()); }

bool LevelStepButton::TakeElement() {
  _button = GetComponent<engine::Button>();
  if (!_button) TavrinLogger::LogError("{0}: there is no button to drive!", GetGameObject().Path());
  return static_cast<bool>(_button);
}

void LevelStepButton::Apply(int level) {
  engine::Button* button = _button.Get();
  if (button == nullptr) return;
  const bool possible = Step() < 0 ? level > 0 : level < MAXIMUM_LEVEL;
  const bool hadFocus = button->IsSelected();
  button->SetInteractable(possible);
  // A button that can no longer be pressed lets go of the focus: hand it across the bar,
  // so the keyboard and the pad keep their place on the screen.
  if (hadFocus && !possible) {
    engine::Selectable* across = Step() < 0 ? button->FindSelectableOnRight() : button->FindSelectableOnLeft();
    if (across != nullptr) across->Select();
  }
}

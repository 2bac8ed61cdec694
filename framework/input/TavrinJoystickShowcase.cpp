/*
 * Watches one stick by polling it and shows its direction as text. `Start` writes the initial
 * label, `Update` compares the stick's direction with `_shown` each frame, and `Show` stores, logs
 * and writes a change.
 */
#include "framework/input/TavrinJoystickShowcase.h"

#include "engine/ui/Text.h"
#include "framework/core/TavrinLogger.h"
#include "framework/input/TavrinJoystick.h"
#include "framework/input/TavrinJoystickManager.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinJoystickShowcase>("TavrinJoystickShowcase");

}  // namespace

void TavrinJoystickShowcase::DeclareFields(engine::FieldList<TavrinJoystickShowcase>& fields) {
  fields.Add("JoystickId", &TavrinJoystickShowcase::JoystickId).Add("Label", &TavrinJoystickShowcase::Label);
}

const char* TavrinJoystickShowcase::NameOf(TavrinJoystickDirection direction) {
  switch (direction) {
    case TavrinJoystickDirection::None: return "None";
    case TavrinJoystickDirection::Right: return "Right";
    case TavrinJoystickDirection::TopRight: return "TopRight";
    case TavrinJoystickDirection::Top: return "Top";
    case TavrinJoystickDirection::TopLeft: return "TopLeft";
    case TavrinJoystickDirection::Left: return "Left";
    case TavrinJoystickDirection::BottomLeft: return "BottomLeft";
    case TavrinJoystickDirection::Bottom: return "Bottom";
    case TavrinJoystickDirection::BottomRight: return "BottomRight";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

void TavrinJoystickShowcase::Start() {
  // Written here because `_shown` starts as `None`, and `Update` would write nothing until the
  // stick first points somewhere.
  if (engine::Text* label = Label.Get()) label->SetText(JoystickId + ": " + NameOf(_shown));
}

void TavrinJoystickShowcase::Update() {
  // Looked up anew each frame, so a stick that registers later is picked up; one that disappears
  // while pointing `Right` reads as `None`, which is shown as one more change.
  const TavrinJoystick* stick = TavrinJoystickManager::GetJoystick(JoystickId);
  const TavrinJoystickDirection direction = stick != nullptr ? stick->PressingDirection() : TavrinJoystickDirection::None;
  if (direction != _shown) Show(direction);
}

void TavrinJoystickShowcase::Show(TavrinJoystickDirection direction) {
  _shown = direction;
  TavrinLogger::LogInformation("TavrinJoystickShowcase: {0}: {1}!", JoystickId, NameOf(direction));
  if (engine::Text* label = Label.Get()) label->SetText(JoystickId + ": " + NameOf(direction));
}

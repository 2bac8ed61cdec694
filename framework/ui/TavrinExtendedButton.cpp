/*
 * Turns the engine's five pointer events into three hooks of the concrete class, checking the
 * button's state anew at each event. Down and up share one hook and enter and exit another, told
 * apart by the flag.
 */
#include "framework/ui/TavrinExtendedButton.h"

#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"

void TavrinExtendedButton::OnPointerClick(const engine::PointerEventData&) {
  if (IsInteractable()) OnClick();
}

void TavrinExtendedButton::OnPointerDown(const engine::PointerEventData&) {
  if (IsInteractable()) OnPress(true);
}

void TavrinExtendedButton::OnPointerUp(const engine::PointerEventData&) {
  if (IsInteractable()) OnPress(false);
}

void TavrinExtendedButton::OnPointerEnter(const engine::PointerEventData&) {
  if (IsInteractable()) OnHover(true);
}

void TavrinExtendedButton::OnPointerExit(const engine::PointerEventData&) {
  if (IsInteractable()) OnHover(false);
}

// An override must call this, since every event is dropped while `_button` is empty.
void TavrinExtendedButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (!_button) TavrinLogger::LogError("TavrinExtendedButton: '{0}' has no UI button!", GetGameObject().Path());
}

/*
 * Passes a click on to `OnClick` unless the engine button beside it, fetched in `Awake`, is not
 * interactable.
 */
#include "framework/ui/TavrinButton.h"

#include "engine/core/GameObject.h"

bool TavrinButton::IsInteractable() const { return !Button || Button->IsInteractable(); }

void TavrinButton::SetInteractable(bool interactable) {
  if (Button) Button->SetInteractable(interactable);
}

void TavrinButton::OnPointerClick(const engine::PointerEventData&) {
  if (IsInteractable()) OnClick();
}

void TavrinButton::Awake() { Button = GetComponent<engine::Button>(); }

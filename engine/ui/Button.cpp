/*
 * Runs the click list on a pointer click or a direct Press, provided the button is active, enabled
 * and interactable; Awake checks the list's targets, so a wrong method name is logged before any
 * click.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<Button>("Button");
}  // namespace

void Button::DeclareFields(FieldList<Button>& fields) {
  DeclareSelectableFields(fields);
  fields.Add("onClick", &Button::_onClick);
}

void Button::Awake() { _onClick.Check("Button '" + GetGameObject().Path() + "'"); }

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  _onClick.Invoke("Button '" + GetGameObject().Path() + "'");
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine

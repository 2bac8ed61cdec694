/*
 * Polls the selectable on the same object and pushes the sprite for its state into an image, on
 * enabling and again in each late update, so nothing has to announce a state change. One reading
 * of the state per pass drives both the sprite and the focus overlay, which keeps the two in step.
 */
#include "engine/ui/SelectableSpriteSwap.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

const bool registered = RegisterComponent<SelectableSpriteSwap>("SelectableSpriteSwap");

}  // namespace

void SelectableSpriteSwap::DeclareFields(FieldList<SelectableSpriteSwap>& fields) {
  using T = SelectableSpriteSwap;
  fields.Asset("normalSprite", &T::_normalSprite, "sprite")
      .Asset("highlightedSprite", &T::_highlightedSprite, "sprite")
      .Asset("pressedSprite", &T::_pressedSprite, "sprite")
      .Asset("selectedSprite", &T::_selectedSprite, "sprite")
      .Asset("disabledSprite", &T::_disabledSprite, "sprite")
      .Add("focusOverlay", &T::_focusOverlay);
}

const std::string& SelectableSpriteSwap::SpriteFor(Selectable::State state) const {
  const std::string* sprite = &_normalSprite;
  switch (state) {
    case Selectable::State::Normal:
      break;
    case Selectable::State::Highlighted:
      sprite = &_highlightedSprite;
      break;
    case Selectable::State::Pressed:
      sprite = &_pressedSprite;
      break;
    case Selectable::State::Selected:
      sprite = &_selectedSprite;
      break;
    case Selectable::State::Disabled:
      sprite = &_disabledSprite;
      break;
  }
  // An empty name falls back to the normal sprite. The result refers to a member, so it must not
  // be kept past a change to that field or the life of the component.
  return sprite->empty() ? _normalSprite : *sprite;
}

void SelectableSpriteSwap::OnEnable() { Apply(); }

void SelectableSpriteSwap::LateUpdate() { Apply(); }

void SelectableSpriteSwap::Apply() {
  const Selectable* selectable = GetComponent<Selectable>();
  if (selectable == nullptr) return;
  const Selectable::State state = selectable->CurrentState();
  Image* image = dynamic_cast<Image*>(selectable->TargetGraphic());
  // The cast gives null both for no target graphic and for one that is not an image.
  if (image == nullptr) image = GetComponent<Image>();
  if (image != nullptr) image->SetSprite(SpriteFor(state));
  if (GameObject* overlay = _focusOverlay.Get()) {
    const bool show = selectable->IsSelected() && state != Selectable::State::Selected;
    // Activity is touched only when it differs, so the per-frame pass does not switch the overlay
    // again and again.
    if (overlay->IsActiveSelf() != show) overlay->SetActive(show);
  }
}

}  // namespace engine

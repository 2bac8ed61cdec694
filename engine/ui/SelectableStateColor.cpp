/*
 * Writes one of two colours to this object's graphic on enabling and in each late update, asking
 * the referenced selectable afresh each time.
 */
#include "engine/ui/SelectableStateColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

const bool registered = RegisterComponent<SelectableStateColor>("SelectableStateColor");

}  // namespace

void SelectableStateColor::DeclareFields(FieldList<SelectableStateColor>& fields) {
  using T = SelectableStateColor;
  fields.Add("selectable", &T::_selectable)
      .Add("normalColor", &T::_normalColor)
      .Add("disabledColor", &T::_disabledColor);
}

void SelectableStateColor::OnEnable() { Apply(); }

void SelectableStateColor::LateUpdate() { Apply(); }

void SelectableStateColor::Apply() {
  Graphic* graphic = GetComponent<Graphic>();
  const Selectable* selectable = _selectable.Get();
  // Without a graphic here or a selectable to ask, the colour stays as it was.
  if (graphic == nullptr || selectable == nullptr) return;
  // Only interactability counts: pressing or highlighting changes nothing here.
  graphic->SetColor(selectable->IsInteractable() ? _normalColor : _disabledColor);
}

}  // namespace engine

/*
 * Forwards a click that the base class let through to `ClickHandler`, along with a text naming the
 * button's path; with nothing set, the click has no effect.
 */
#include "framework/ui/TavrinButtonSimpleClick.h"

#include "engine/core/GameObject.h"

namespace {
const bool registered = engine::RegisterComponent<TavrinButtonSimpleClick>("TavrinButtonSimpleClick");
}  // namespace

void TavrinButtonSimpleClick::DeclareFields(engine::FieldList<TavrinButtonSimpleClick>& fields) {
  fields.Add("ClickHandler", &TavrinButtonSimpleClick::ClickHandler);
}

void TavrinButtonSimpleClick::OnClick() {
  if (ClickHandler.IsSet()) ClickHandler.Invoke("TavrinButtonSimpleClick '" + GetGameObject().Path() + "'");
}

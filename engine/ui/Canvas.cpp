/*
 * Registers a canvas with the UI system while it is enabled, and works out its scale and whether
 * it is the outermost one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<Canvas>("Canvas");
}  // namespace

void Canvas::DeclareFields(FieldList<Canvas>& fields) {
  fields.Add("sortingOrder", &Canvas::_sortingOrder).Add("referenceHeight", &Canvas::_referenceHeight);
}

float Canvas::ScaleFactor() const {
  const FrameSize size = GetEngine().GetRenderer().OutputSize();
  // With a reference height of 1080, a frame 2160 pixels high gives 2. If either height is not
  // positive the factor is 1, which avoids a division by zero or a scale of zero.
  return size.height > 0 && _referenceHeight > 0.0f ? static_cast<float>(size.height) / _referenceHeight : 1.0f;
}

bool Canvas::IsRoot() const {
  for (const GameObject* above = GetGameObject().Parent(); above != nullptr; above = above->Parent()) {
    if (above->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

void Canvas::OnEnable() { GetEngine().GetUi().AddCanvas(*this); }

void Canvas::OnDisable() { GetEngine().GetUi().RemoveCanvas(*this); }

}  // namespace engine

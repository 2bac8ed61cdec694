#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Colours the graphic on its own object (a button's label or icon) by whether a
/// selectable is interactable, since the selectable tints only its own target graphic.
/// Applied in the late step of every frame and when the object becomes active.
class SelectableStateColor final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<SelectableStateColor>& fields);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();

  Ref<Selectable> _selectable;
  Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _disabledColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine

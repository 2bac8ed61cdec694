#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

/// A UI element the player can point at, press and select: it tints its target graphic
/// by its state, and knows its neighbours for moving the selection with the arrow keys
/// or a pad. The target graphic is the graphic on its own object unless one is set.
class Selectable : public Behaviour, public PointerHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  /// Automatic: the nearest selectable in the direction, by position on screen.
  /// Explicit: the four neighbours set in the scene (none where unset).
  enum class Navigation { None, Automatic, Explicit };

  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<Selectable>& fields);

  bool IsInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);
  State CurrentState() const;
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  Navigation NavigationMode() const { return _navigation; }
  void SetNavigationMode(Navigation mode) { _navigation = mode; }
  /// The neighbour in that direction, or null.
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  /// The interactable selectable whose centre lies best in `direction` (screen, y up)
  /// from the edge of this one: nearest and most in line.
  Selectable* FindSelectable(Vector2 direction) const;
  void SetExplicitNeighbours(Selectable* up, Selectable* down, Selectable* left, Selectable* right);

  /// Makes it the event system's selection.
  void Select();
  /// Whether the event system has it selected.
  bool IsSelected() const { return _selected; }

  void OnPointerEnter(const PointerEventData& pointer) override;
  void OnPointerExit(const PointerEventData& pointer) override;
  void OnPointerDown(const PointerEventData& pointer) override;
  void OnPointerUp(const PointerEventData& pointer) override;
  /// Called by the event system when the selection comes or goes.
  void OnSelect();
  void OnDeselect();

 protected:
  template <typename T>
  static void DeclareSelectableFields(FieldList<T>& fields);
  void OnEnable() override;
  void OnDisable() override;

 private:
  Selectable* Explicit(const Ref<Selectable>& neighbour, Vector2 direction) const;
  /// Shows the state on the target graphic.
  void ApplyState();

  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color _highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color _selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Navigation _navigation = Navigation::Automatic;
  Ref<Selectable> _selectOnUp;
  Ref<Selectable> _selectOnDown;
  Ref<Selectable> _selectOnLeft;
  Ref<Selectable> _selectOnRight;

  bool _pointerInside = false;
  bool _pointerDown = false;
  bool _selected = false;
};

template <typename T>
void Selectable::DeclareSelectableFields(FieldList<T>& fields) {
  fields.template Add<bool>("interactable", &Selectable::_interactable)
      .template Add<Ref<Graphic>>("targetGraphic", &Selectable::_targetGraphic)
      .template Add<Color>("normalColor", &Selectable::_normalColor)
      .template Add<Color>("highlightedColor", &Selectable::_highlightedColor)
      .template Add<Color>("pressedColor", &Selectable::_pressedColor)
      .template Add<Color>("selectedColor", &Selectable::_selectedColor)
      .template Add<Color>("disabledColor", &Selectable::_disabledColor)
      .template Enum<Navigation>("navigation", &Selectable::_navigation,
                                 {{"None", Navigation::None}, {"Automatic", Navigation::Automatic}, {"Explicit", Navigation::Explicit}})
      .template Add<Ref<Selectable>>("selectOnUp", &Selectable::_selectOnUp)
      .template Add<Ref<Selectable>>("selectOnDown", &Selectable::_selectOnDown)
      .template Add<Ref<Selectable>>("selectOnLeft", &Selectable::_selectOnLeft)
      .template Add<Ref<Selectable>>("selectOnRight", &Selectable::_selectOnRight);
}

}  // namespace engine

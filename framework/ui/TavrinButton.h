#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"

/// The base of the click buttons: a component beside the engine's UI button (or on an
/// object without one) that turns a click or tap into `OnClick`. One button object
/// usually carries one button component that does the work and one that plays its sound.
class TavrinButton : public engine::Behaviour, public engine::PointerHandler {
 public:
  using engine::Behaviour::Behaviour;

  /// True when there is no UI button, or the UI button is interactable.
  bool IsInteractable() const;
  /// Sets the UI button's interactable flag; nothing without a UI button.
  void SetInteractable(bool interactable);

  /// The click handler: the UI event system calls it for a click or tap, and the form
  /// keyboard navigation calls it to press the button. Calls `OnClick` unless the UI
  /// button is there and not interactable.
  void OnPointerClick(const engine::PointerEventData& pointer) override;

 protected:
  /// Takes the UI button of its own object.
  void Awake() override;
  virtual void OnClick() = 0;

  /// The engine's UI button on the same object; may be empty.
  engine::Ref<engine::Button> Button;
};

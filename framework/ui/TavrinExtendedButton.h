#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"

/// The base of buttons that react to more than the click: the pointer going down and up
/// on them and entering and leaving them. It belongs beside an engine UI button, and
/// passes the five pointer events on only while that button is interactable (an object
/// without one is logged when the component is created, and never reacts).
class TavrinExtendedButton : public engine::Behaviour, public engine::PointerHandler {
 public:
  using engine::Behaviour::Behaviour;

  void OnPointerClick(const engine::PointerEventData& pointer) override;
  void OnPointerDown(const engine::PointerEventData& pointer) override;
  void OnPointerUp(const engine::PointerEventData& pointer) override;
  void OnPointerEnter(const engine::PointerEventData& pointer) override;
  void OnPointerExit(const engine::PointerEventData& pointer) override;

 protected:
  /// Takes the UI button of its own object.
  void Awake() override;
  virtual void OnClick() = 0;
  virtual void OnHover(bool isFingerOver) = 0;
  virtual void OnPress(bool isFingerDown) = 0;

 private:
  bool IsInteractable() const { return _button && _button->IsInteractable(); }

  engine::Ref<engine::Button> _button;
};

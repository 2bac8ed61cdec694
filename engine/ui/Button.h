#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A selectable that is clicked: a click (press and release on it) while it is
/// interactable calls its click targets, set in the scene file as `"onClick": [{"target":
/// PATH, "method": NAME}]`, then the handlers added with `OnClick().Listeners()`.
class Button final : public Selectable {
 public:
  using Selectable::Selectable;
  static void DeclareFields(FieldList<Button>& fields);

  CallbackList& OnClick() { return _onClick; }
  /// Clicks it as the pointer would: nothing when it is inactive or not interactable.
  void Press();

  void OnPointerClick(const PointerEventData& pointer) override;

 protected:
  void Awake() override;

 private:
  CallbackList _onClick;
};

}  // namespace engine

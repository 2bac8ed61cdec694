#pragma once

#include "engine/ui/CallbackList.h"
#include "framework/ui/TavrinButton.h"

/// A button whose click calls the targets set for it in the scene file
/// (`"ClickHandler": [{"target": PATH, "method": NAME}]`) and the handlers code adds.
class TavrinButtonSimpleClick final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;
  static void DeclareFields(engine::FieldList<TavrinButtonSimpleClick>& fields);

  engine::CallbackList ClickHandler;

 protected:
  void OnClick() override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PointerHandler.h"

/// Starts the story at once, past the window manager: a click opens the prologue, hides
/// the main menu and shows the speech screen black. The window manager's active window
/// stays the main menu and the game screen is never shown, so nothing it brings (the
/// game camera, the pause on Escape) is there: the story's "Begin" is the window change
/// to `Game` instead.
class Button_GUI_ChangeScene final : public engine::Behaviour, public engine::PointerHandler {
 public:
  using engine::Behaviour::Behaviour;

  void OnPointerClick(const engine::PointerEventData& pointer) override;
};

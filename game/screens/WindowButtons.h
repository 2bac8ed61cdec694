#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinWindows.h"
#include "framework/ui/TavrinButton.h"

// The buttons that drive the window manager (`TavrinSceneManager`). Each acts on a
// click only while its UI button is missing or interactable.

/// Opens a top-level window (`PreviousWindow` goes back).
class Button_GUI_ChangeWindow final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;
  static void DeclareFields(engine::FieldList<Button_GUI_ChangeWindow>& fields);

  TavrinWindows Window = TavrinWindows::MainMenu;

 protected:
  void OnClick() override;
};

/// Opens a child window over the current window (`PreviousWindow` reopens the one before).
class Button_GUI_OpenChildWindow final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;
  static void DeclareFields(engine::FieldList<Button_GUI_OpenChildWindow>& fields);

  TavrinChildWindows Window = TavrinChildWindows::None;

 protected:
  void OnClick() override;
};

/// Closes the open child window.
class Button_GUI_CloseChildWindow final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;

 protected:
  void OnClick() override;
};

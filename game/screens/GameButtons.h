#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "framework/ui/TavrinButton.h"

namespace engine {
class CanvasGroup;
}

/// The on-screen talk button: talks in the zone Jonas stands in, while game input is on.
/// It shows `ActiveAlpha` while talking there does something, else `NonActiveAlpha`.
class Button_Game_Talk final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;
  static void DeclareFields(engine::FieldList<Button_Game_Talk>& fields);

  float ActiveAlpha = 1.0f;
  float NonActiveAlpha = 0.35f;

 protected:
  void Awake() override;
  void Update() override;
  void OnClick() override;

 private:
  engine::Ref<engine::CanvasGroup> _group;
};

/// Opens `TargetWebsite` in the system's browser. Only http and https addresses are
/// opened; anything else is refused with a warning and never reaches a shell.
class Button_Credits_Website final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;
  static void DeclareFields(engine::FieldList<Button_Credits_Website>& fields);

  std::string TargetWebsite;

  /// Whether `address` is an http or https address the button may open.
  static bool IsOpenableAddress(std::string_view address);

 protected:
  void OnClick() override;
};

/// The game screen's pause menu's resume button: `GameManager::ResumeGame`.
class Button_PauseMenu_Resume final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<Button_PauseMenu_Resume>& fields);

  void OnClick();
};

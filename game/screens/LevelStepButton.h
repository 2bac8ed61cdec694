#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/screens/LevelWidget.h"

namespace engine {
class Button;
}

/// A button that moves a level one step: interactable only while the step stays within
/// 0..8, and its click (`OnClick`, bound in the scene) writes the level one step on. When
/// it reaches its limit while it has the focus, the focus goes to its navigation
/// neighbour across the bar (right of a down button, left of an up button).
class LevelStepButton : public LevelWidget {
 public:
  static constexpr int MAXIMUM_LEVEL = 8;

  using LevelWidget::LevelWidget;

  void OnClick();

 protected:
  /// -1 or +1.
  virtual int Step() const = 0;
  bool TakeElement() override;
  void Apply(int level) override;

  template <typename T>
  static void DeclareStepFields(engine::FieldList<T>& fields) {
    fields.Method("OnClick", &T::OnClick);
  }

 private:
  engine::Ref<engine::Button> _button;
};

class Button_Settings_Music_Down final : public LevelStepButton {
 public:
  using LevelStepButton::LevelStepButton;
  static void DeclareFields(engine::FieldList<Button_Settings_Music_Down>& fields) { DeclareStepFields(fields); }

 protected:
  SettingsLevel Follows() const override { return SettingsLevel::Music; }
  int Step() const override { return -1; }
};

class Button_Settings_Music_Up final : public LevelStepButton {
 public:
  using LevelStepButton::LevelStepButton;
  static void DeclareFields(engine::FieldList<Button_Settings_Music_Up>& fields) { DeclareStepFields(fields); }

 protected:
  SettingsLevel Follows() const override { return SettingsLevel::Music; }
  int Step() const override { return 1; }
};

class Button_Settings_Sound_Down final : public LevelStepButton {
 public:
  using LevelStepButton::LevelStepButton;
  static void DeclareFields(engine::FieldList<Button_Settings_Sound_Down>& fields) { DeclareStepFields(fields); }

 protected:
  SettingsLevel Follows() const override { return SettingsLevel::Sound; }
  int Step() const override { return -1; }
};

class Button_Settings_Sound_Up final : public LevelStepButton {
 public:
  using LevelStepButton::LevelStepButton;
  static void DeclareFields(engine::FieldList<Button_Settings_Sound_Up>& fields) { DeclareStepFields(fields); }

 protected:
  SettingsLevel Follows() const override { return SettingsLevel::Sound; }
  int Step() const override { return 1; }
};

#pragma once

#include "engine/core/Behaviour.h"

/// Which of the framework root's levels a widget follows.
enum class SettingsLevel { Music, Sound };

/// The base of the settings screen's level widgets. When created, a widget takes the UI
/// element of its own object, applies the current level at once and then every level
/// the root announces, for as long as it exists.
class LevelWidget : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  static int Current(SettingsLevel level);
  /// Writes the root's level and its copy in the user settings record.
  static void Write(SettingsLevel level, int value);

 protected:
  virtual SettingsLevel Follows() const = 0;
  /// Takes the UI element of its object; false, with an error line, when there is none.
  virtual bool TakeElement() = 0;
  virtual void Apply(int level) = 0;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelChanged(int level) { Apply(level); }
};

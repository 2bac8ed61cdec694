#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/screens/LevelWidget.h"

namespace engine {
class Image;
}

/// A level's fill bar: its object is shown only while the level is above 0, and its
/// image's fill amount is the level over the configured maximum of that level.
class LevelBarFill : public LevelWidget {
 public:
  using LevelWidget::LevelWidget;

 protected:
  bool TakeElement() override;
  void Apply(int level) override;

 private:
  engine::Ref<engine::Image> _fill;
};

/// The settings screen's music bar.
class Bar_Settings_MusicLevel_Fill final : public LevelBarFill {
 public:
  using LevelBarFill::LevelBarFill;

 protected:
  SettingsLevel Follows() const override { return SettingsLevel::Music; }
};

/// The settings screen's sound bar.
class Bar_Settings_SoundLevel_Fill final : public LevelBarFill {
 public:
  using LevelBarFill::LevelBarFill;

 protected:
  SettingsLevel Follows() const override { return SettingsLevel::Sound; }
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Text;
}

/// Shows the text of a localization key on the text label of its own object, in the
/// current language, and adapts the label to the language: Japanese and Chinese halve
/// the authored font size (their font is drawn at twice the size) and lower the label by
/// 16 units; the other languages keep the label as authored.
///
/// It takes the label's font size and vertical position when it is created, and updates
/// the label then, whenever it becomes active, and at every language change while it is
/// active (`TavrinLocalizationManager`).
class TavrinLocalizer final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TavrinLocalizer>& fields);

  /// The key whose text the label shows; empty leaves the label alone. Code that changes
  /// it on an active localizer calls `UpdateLabel` afterwards.
  std::string Term;

  /// Shows the text of `Term` and applies the current language's font setting: font
  /// size and largest best-fit size, and vertical position. A language without a font
  /// setting shows the label at its authored size and position.
  void UpdateLabel();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Text> _label;
  int _size = 0;
  float _margin = 0.0f;
};

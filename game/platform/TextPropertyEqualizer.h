#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Text;
}

/// A text label that follows another one: every frame it takes the font size of
/// `Target` and its vertical position (its own horizontal position stays).
class TextPropertyEqualizer final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TextPropertyEqualizer>& fields);

  engine::Ref<engine::Text> Target;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Text> _text;
};

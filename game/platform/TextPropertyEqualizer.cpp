/*
 * Keeps one label in line with another by polling: `Awake` caches the label on this object, and
 * `Update` reads `Target` afresh, so later changes to it carry over.
 */
#include "game/platform/TextPropertyEqualizer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

const bool registered = engine::RegisterComponent<TextPropertyEqualizer>("TextPropertyEqualizer");

}  // namespace

void TextPropertyEqualizer::DeclareFields(engine::FieldList<TextPropertyEqualizer>& fields) {
  fields.Add("Target", &TextPropertyEqualizer::Target);
}

void TextPropertyEqualizer::Awake() { _text = GetComponent<engine::Text>(); }

void TextPropertyEqualizer::Update() {
  engine::Text* text = _text.Get();
  const engine::Text* target = Target.Get();
  // With either label missing, the size and position stay as they were last set.
  if (text == nullptr || target == nullptr) return;
  text->SetFontSize(target->FontSize());
  const float x = GetTransform().LocalPosition().x;
  // The height is copied between local positions, so the labels line up only if their parents do;
  // z is reset to 0.
  GetTransform().SetLocalPosition({x, target->GetTransform().LocalPosition().y, 0.0f});
}

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Fades a whole part of a UI: its alpha multiplies into everything drawn on its object
/// and below it, and into other groups below it.
class CanvasGroup final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<CanvasGroup>& fields);

  float Alpha() const { return _alpha; }
  /// Kept within 0..1.
  void SetAlpha(float alpha);

 private:
  float _alpha = 1.0f;
};

}  // namespace engine

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

/// An editor aid that outlines colliders (solid ones red, triggers blue); in the running
/// game it removes itself when created, leaving its object as it is.
class ColliderPainter final : public engine::Behaviour {
 public:
  static constexpr engine::Color COLLIDER_COLOR{1.0f, 0.0f, 0.0f, 60.0f / 255.0f};
  static constexpr engine::Color TRIGGER_COLOR{0.0f, 0.0f, 1.0f, 60.0f / 255.0f};

  using engine::Behaviour::Behaviour;

 protected:
  void Awake() override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

/// A light that breathes: the alpha of the graphic on its object rises and falls between
/// `Minimum` and `Maximum`, once every `PeriodSeconds` of scaled time, smoothly.
class AlphaPulse final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<AlphaPulse>& fields);

  float Minimum = 0.7f;
  float Maximum = 1.0f;
  float PeriodSeconds = 4.0f;

 protected:
  void Update() override;

 private:
  double _elapsed = 0.0;
};

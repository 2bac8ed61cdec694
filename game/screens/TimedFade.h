#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentRegistry.h"

/// A part of a screen that appears and goes once: the canvas group on its object starts
/// invisible, fades in after `Delay`, stays for `Hold` and fades out again, in scaled
/// seconds from its first frame. The preload screen's marks are two of them, one after
/// the other.
class TimedFade final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TimedFade>& fields);

  float Delay = 0.0f;
  float FadeIn = 0.5f;
  float Hold = 1.0f;
  float FadeOut = 0.5f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Play();
  void FadeTo(float alpha, float durationSeconds);
};

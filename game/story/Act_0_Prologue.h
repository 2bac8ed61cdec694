#pragma once

#include "game/story/BaseAct.h"

/// The prologue: the dark bedroom before the night, seen without Jonas and without
/// control. The camera looks at the act's middle.
class Act_0_Prologue final : public BaseAct {
 public:
  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_0_Prologue>& fields);

  void StartAct() override;
};

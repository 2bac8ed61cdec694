#pragma once

#include "game/story/BaseAct.h"
#include "game/story/StorySpeech.h"

/// The prologue: the dark bedroom before the night, seen without Jonas and without
/// control. It fades in on the wife's fifteen lines, fades to black for the six lines of
/// the night on a black screen, and then opens the bedroom. The camera looks at the
/// act's middle.
class Act_0_Prologue final : public BaseAct {
 public:
  static constexpr const char* WIFE_LINES = "Speech_Act_0_Wife_";
  static constexpr const char* NIGHT_LINES = "Speech_Act_0_Night_";

  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_0_Prologue>& fields);

  void StartAct() override;

 private:
  void TalkWithTheWife();
  void SpendTheNight();

  StorySpeech _speech{*this};
};

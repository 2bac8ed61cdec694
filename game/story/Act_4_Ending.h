#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/story/BaseAct.h"
#include "game/story/StorySpeech.h"

namespace engine {
class Animator;
}

/// The ending: the bedroom at first light, the wife asleep. It fades in on Jonas's seven
/// lines; then black, the two of them holding each other in the light, a moment's hold,
/// a long fade to black, and the credits. Each play-through's ending begins with the
/// wife asleep and not yet held.
class Act_4_Ending final : public BaseAct {
 public:
  static constexpr const char* JONAS_LINES = "Speech_Act_4_Jonas_";
  static constexpr float FADE_OUT_SECONDS = 1.2f;
  static constexpr float HUG_FADE_IN_SECONDS = 1.6f;
  static constexpr float HOLD_SECONDS = 2.0f;
  /// The last fade, slower than the usual one.
  static constexpr float FINAL_FADE_SECONDS = 3.6f;

  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_4_Ending>& fields);

  /// The picture's animator, with the booleans "IsWifeSleeping" and "IsHugging".
  engine::Ref<engine::Animator> HusbandAndWifeAnimator;

  void StartAct() override;

 protected:
  void Awake() override;

 private:
  void OnDarknessChangeCompleted();
  void AfterJonasTalked();
  engine::Routine HoldThenRollCredits();
  void SetAnimatorBool(const char* parameter, bool value);

  StorySpeech _speech{*this};
};

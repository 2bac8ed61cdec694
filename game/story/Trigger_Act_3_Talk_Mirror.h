#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/ui/TavrinUISound.h"
#include "game/story/BaseTrigger.h"
#include "game/story/MirrorStates.h"
#include "game/story/StorySpeech.h"

namespace engine {
class Animator;
}

class Act_3_Mirror;

/// The mirror's zone in the mirror room. The first talk reveals the beasts (through its
/// act, `MirrorAct`). Once the act has let all of them be heard, talking again makes the
/// man in the mirror speak: 34 red lines, a fade to black in which the beasts vanish,
/// Jonas's seven white lines, then the mirror cracks, the room fades in, and Jonas
/// stands still for a moment before the player has him again. In the other states
/// talking does nothing.
class Trigger_Act_3_Talk_Mirror final : public BaseTrigger {
 public:
  static constexpr const char* MIRROR_LINES = "Speech_Act_3_Mirror_";
  static constexpr const char* JONAS_LINES = "Speech_Act_3_Jonas_";
  static constexpr float FADE_OUT_SECONDS = 1.2f;
  static constexpr float FADE_IN_SECONDS = 0.6f;
  /// How long Jonas stands still after the mirror breaks.
  static constexpr float STILL_SECONDS = 1.1f;

  using BaseTrigger::BaseTrigger;
  static void DeclareFields(engine::FieldList<Trigger_Act_3_Talk_Mirror>& fields);

  /// The mirror's animator; it gets the state as the integer "State".
  engine::Ref<engine::Animator> MirrorAnimator;
  /// Asset name of the voice of the man in the mirror.
  std::string Sound_ManInMirror;
  /// The act the mirror belongs to.
  engine::Ref<Act_3_Mirror> MirrorAct;

  MirrorStates MirrorState() const { return _mirrorState; }
  /// Stores the state and hands it to the animator.
  void SetMirrorState(MirrorStates state);

  void OnHusbandEnter(Directions enterDirection) override;
  void OnHusbandExit(Directions exitDirection) override;
  void OnHusbandInteract() override;

 protected:
  /// Names in the log a missing animator or act.
  void Awake() override;

 private:
  void RevealTheBeasts();
  void HearTheManInTheMirror();
  void Break();
  engine::Routine StandStill();

  StorySpeech _speech{*this};
  TavrinUISound::Clip _manInMirror;
  MirrorStates _mirrorState = MirrorStates::BeforeBeastsHighlighted;
};

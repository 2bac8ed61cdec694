/*
 * Runs the mirror's two talks from one stored state, which decides both whether the zone offers
 * interaction and what an interaction does. The first talk passes control to the act; the later
 * one is a chain of speech steps, each started by the end of the one before, that finishes in a
 * short routine holding game input off. The act and the animator are optional at each use, so a
 * missing one skips its own effect while the chain goes on.
 */
#include "game/story/Trigger_Act_3_Talk_Mirror.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/story/Act_3_Mirror.h"
#include "game/story/GameManager.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_Act_3_Talk_Mirror>("Trigger_Act_3_Talk_Mirror");

constexpr const char* STATE_PARAMETER = "State";

}  // namespace

void Trigger_Act_3_Talk_Mirror::DeclareFields(engine::FieldList<Trigger_Act_3_Talk_Mirror>& fields) {
  using T = Trigger_Act_3_Talk_Mirror;
  fields.Add("MirrorAnimator", &T::MirrorAnimator)
      .Asset("Sound_ManInMirror", &T::Sound_ManInMirror, "clip")
      .Add("MirrorAct", &T::MirrorAct);
}

void Trigger_Act_3_Talk_Mirror::Awake() {
  _manInMirror = TavrinButtonClip::Find(*this, Sound_ManInMirror);
  if (!MirrorAnimator) TavrinLogger::LogError("Trigger_Act_3_Talk_Mirror: {0} has no MirrorAnimator!", GetGameObject().Path());
  if (!MirrorAct) TavrinLogger::LogError("Trigger_Act_3_Talk_Mirror: {0} has no MirrorAct!", GetGameObject().Path());
}

void Trigger_Act_3_Talk_Mirror::SetMirrorState(MirrorStates state) {
  _mirrorState = state;
  // The animator receives the enumerator's number, so reordering MirrorStates changes what it is
  // sent. The state is stored even when there is no animator.
  if (engine::Animator* animator = MirrorAnimator.Get()) animator->SetInteger(STATE_PARAMETER, static_cast<int>(state));
}

void Trigger_Act_3_Talk_Mirror::OnHusbandEnter(Directions /*enterDirection*/) {
  // These are the same two states OnHusbandInteract acts on; a new state that can be talked to has
  // to be added in both places.
  if (_mirrorState == MirrorStates::BeforeBeastsHighlighted || _mirrorState == MirrorStates::AfterJonasTalkedToAllBeasts) {
    SetInInteractable(true);
  }
}

void Trigger_Act_3_Talk_Mirror::OnHusbandExit(Directions /*exitDirection*/) { SetInInteractable(false); }

void Trigger_Act_3_Talk_Mirror::OnHusbandInteract() {
  switch (_mirrorState) {
    case MirrorStates::BeforeBeastsHighlighted:
      RevealTheBeasts();
      break;
    case MirrorStates::AfterJonasTalkedToAllBeasts:
      HearTheManInTheMirror();
      break;
    case MirrorStates::AfterBeastsHighlighted:
    case MirrorStates::Cracked:
      break;
  }
}

void Trigger_Act_3_Talk_Mirror::RevealTheBeasts() {
  // The state changes before the act is told, so a state the act sets during that call is not
  // overwritten here.
  SetInInteractable(false);
  // The animator keeps showing the dim mirror while the beasts are heard.
  _mirrorState = MirrorStates::AfterBeastsHighlighted;
  if (Act_3_Mirror* act = MirrorAct.Get()) act->OnJonasTalkedToMirror();
}

void Trigger_Act_3_Talk_Mirror::HearTheManInTheMirror() {
  // The man in the mirror is the manipulative voice itself: he is the sixteenth.
  GameManager::TalkToBeast(Beasts::Manipulative);
  TavrinUISound::PlaySound(_manInMirror, 1.0f, 1.0f);
  _speech.Find();
  // The nested steps capture `this`; StorySpeech tests that the zone is alive and active before
  // running each one, so a hidden zone ends the chain at its next step.
  _speech.Talk(false, SpeechController::RED, MIRROR_LINES, [this] {
    _speech.Fade(1.0f, FADE_OUT_SECONDS, [this] {
      // Done only once the fade to black has ended, so the beasts do not vanish in plain view.
      if (Act_3_Mirror* act = MirrorAct.Get()) act->DisableAllBeasts();
      _speech.Talk(true, SpeechController::WHITE, JONAS_LINES, [this] { Break(); });
    });
  });
}

void Trigger_Act_3_Talk_Mirror::Break() {
  _mirrorState = MirrorStates::Cracked;
  // The crack is in place before the fade to clear begins, so the room comes back with the mirror
  // already broken.
  if (Act_3_Mirror* act = MirrorAct.Get()) act->ToggleCrackedWindow(true);
  _speech.Fade(0.0f, FADE_IN_SECONDS, [this] { StartRoutine(StandStill()); });
}

engine::Routine Trigger_Act_3_Talk_Mirror::StandStill() {
  // After the fade has handed control back in this frame.
  co_await engine::EndOfFrame();
  // A fade to clear ends by hiding the speech screen, which switches game input on; switching it
  // off any earlier would be undone.
  InputManager::SetIsGameInputEnabled(false);
  co_await engine::Seconds(STILL_SECONDS);
  InputManager::SetIsGameInputEnabled(true);
}

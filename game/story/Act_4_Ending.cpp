/*
 * Plays the ending as a chain of fades and callbacks: fade in on the couple, the speech, a fade to
 * black that hides the change to the hug, a fade back, a pause, and a last fade that opens the
 * credits. Both animator flags are set again on entry, so the scene can be played more than once.
 */
#include "game/story/Act_4_Ending.h"

#include "engine/animation/Animator.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinSceneManager.h"
#include "game/screens/GameController.h"
#include "game/story/Constants.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Act_4_Ending>("Act_4_Ending");

constexpr const char* WIFE_SLEEPING = "IsWifeSleeping";
constexpr const char* HUGGING = "IsHugging";

}  // namespace

void Act_4_Ending::DeclareFields(engine::FieldList<Act_4_Ending>& fields) {
  DeclareActFields(fields);
  fields.Add("HusbandAndWifeAnimator", &Act_4_Ending::HusbandAndWifeAnimator);
}

void Act_4_Ending::Awake() {
  BaseAct::Awake();
  if (!HusbandAndWifeAnimator) {
    TavrinLogger::LogError("Act_4_Ending: {0} has no HusbandAndWifeAnimator!", GetGameObject().Path());
  }
}

void Act_4_Ending::StartAct() {
  BaseAct::StartAct();
  SetAnimatorBool(WIFE_SLEEPING, true);
  // A second play-through finds the hug of the first.
  SetAnimatorBool(HUGGING, false);
  _speech.Find();
  _speech.Fade(1.0f, 0.0f);
  _speech.Fade(0.0f, SpeechController::DARKNESS_CHANGE_DURATION, [this] { OnDarknessChangeCompleted(); });
  const GameController* game = GetGameController();
  if (engine::FollowCamera* camera = game != nullptr ? game->GameCamera.Get() : nullptr) {
    camera->UpdateScreenSize(Constants::CAMERA_NORMAL_SIZE);
  }
}

void Act_4_Ending::OnDarknessChangeCompleted() {
  _speech.Talk(false, SpeechController::WHITE, JONAS_LINES, [this] { AfterJonasTalked(); });
}

void Act_4_Ending::AfterJonasTalked() {
  _speech.Fade(1.0f, FADE_OUT_SECONDS, [this] {
    // The flag changes only when the screen is fully black, so the switch of pose is not seen.
    SetAnimatorBool(HUGGING, true);
    _speech.Fade(0.0f, HUG_FADE_IN_SECONDS, [this] { StartRoutine(HoldThenRollCredits()); });
  });
}

engine::Routine Act_4_Ending::HoldThenRollCredits() {
  co_await engine::Seconds(HOLD_SECONDS);
  // The credits open from the fade's completion, so the window does not appear before the screen
  // is dark.
  _speech.Fade(1.0f, FINAL_FADE_SECONDS, [] { TavrinSceneManager::OpenWindow(TavrinWindows::Credits); });
}

void Act_4_Ending::SetAnimatorBool(const char* parameter, bool value) {
  // A missing animator was already logged in Awake; skipping it here lets the fades and the speech
  // run on to the credits.
  if (engine::Animator* animator = HusbandAndWifeAnimator.Get()) animator->SetBool(parameter, value);
}

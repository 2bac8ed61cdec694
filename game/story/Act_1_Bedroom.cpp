/*
 * Fades in from whatever darkness the act before left, and only when that fade ends sets up the
 * input, starts the game and has the lines spoken. Nothing follows the speech, so it gets no
 * completion callback.
 */
#include "game/story/Act_1_Bedroom.h"

#include "game/story/GameManager.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Act_1_Bedroom>("Act_1_Bedroom");

}  // namespace

void Act_1_Bedroom::DeclareFields(engine::FieldList<Act_1_Bedroom>& fields) { DeclareActFields(fields); }

void Act_1_Bedroom::StartAct() {
  BaseAct::StartAct();
  GameManager::EnsureHusbandInAct(*this);
  _speech.Find();
  _speech.Fade(0.0f, SpeechController::DARKNESS_CHANGE_DURATION, [this] { WakeUp(); });
}

void Act_1_Bedroom::WakeUp() {
  InputManager::Initialize();
  GameManager::StartGame();
  _speech.Talk(false, SpeechController::WHITE, HUSBAND_LINES);
}

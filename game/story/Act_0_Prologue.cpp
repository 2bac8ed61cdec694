/*
 * Runs a chain of callbacks in which each fade or speech starts the next step when it ends: fade
 * in, the wife's lines, fade out, the night's lines, then the bedroom. Game input is switched off
 * at the start and is not switched back on here.
 */
#include "game/story/Act_0_Prologue.h"

#include "engine/camera/FollowCamera.h"
#include "game/screens/GameController.h"
#include "game/story/ActManager.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Act_0_Prologue>("Act_0_Prologue");

}  // namespace

void Act_0_Prologue::DeclareFields(engine::FieldList<Act_0_Prologue>& fields) { DeclareActFields(fields); }

void Act_0_Prologue::StartAct() {
  BaseAct::StartAct();
  InputManager::SetIsGameInputEnabled(false);
  _speech.Find();
  _speech.Fade(1.0f, 0.0f);
  _speech.Fade(0.0f, SpeechController::DARKNESS_CHANGE_DURATION, [this] { TalkWithTheWife(); });
  const GameController* game = GetGameController();
  if (engine::FollowCamera* camera = game != nullptr ? game->GameCamera.Get() : nullptr) {
    camera->RemoveAllFollowTargets();
    camera->MoveInstantlyTo({0.0f, 0.0f});
  }
}

void Act_0_Prologue::TalkWithTheWife() {
  _speech.Talk(false, SpeechController::WHITE, WIFE_LINES, [this] {
    _speech.Fade(1.0f, SpeechController::DARKNESS_CHANGE_DURATION, [this] { SpendTheNight(); });
  });
}

void Act_0_Prologue::SpendTheNight() {
  _speech.Talk(true, SpeechController::WHITE, NIGHT_LINES, [this] {
    // The screen has to be black when the bedroom opens, because that act fades to 0 without first
    // setting the darkness to 1.
    _speech.Fade(1.0f, 0.0f);
    ActManager::OpenAct(Acts::Act_1_Bedroom, SpawnPositions::Default);
  });
}

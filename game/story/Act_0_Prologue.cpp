#include "game/story/Act_0_Prologue.h"

#include "engine/camera/FollowCamera.h"
#include "game/screens/GameController.h"
#include "game/story/InputManager.h"

namespace {

const bool registered = engine::RegisterComponent<Act_0_Prologue>("Act_0_Prologue");

}  // namespace

void Act_0_Prologue::DeclareFields(engine::FieldList<Act_0_Prologue>& fields) { DeclareActFields(fields); }

void Act_0_Prologue::StartAct() {
  BaseAct::StartAct();
  InputManager::SetIsGameInputEnabled(false);
  const GameController* game = GetGameController();
  if (engine::FollowCamera* camera = game != nullptr ? game->GameCamera.Get() : nullptr) {
    camera->RemoveAllFollowTargets();
    camera->MoveInstantlyTo({0.0f, 0.0f});
  }
}

#include "game/story/Trigger_Act_2_Lock_Home.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/story/ActManager.h"
#include "game/story/GameManager.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_Act_2_Lock_Home>("Trigger_Act_2_Lock_Home");

}  // namespace

void Trigger_Act_2_Lock_Home::OnHusbandEnter(Directions /*enterDirection*/) { TryOpen(); }
void Trigger_Act_2_Lock_Home::OnHusbandInteract() { TryOpen(); }

void Trigger_Act_2_Lock_Home::TryOpen() {
  if (GameManager::GetTalkedBeastCount() >= REQUIRED_BEAST_COUNT) ActManager::OpenAct(Acts::Act_3_Mirror, SpawnPositions::Default);
}

/*
 * Turns the husband's entry into a request to open the act set on the zone, and can switch game
 * input off in the same call.
 */
#include "game/story/Trigger_ChangeAct.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/story/ActManager.h"
#include "game/story/InputManager.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_ChangeAct>("Trigger_ChangeAct");

}  // namespace

void Trigger_ChangeAct::DeclareFields(engine::FieldList<Trigger_ChangeAct>& fields) {
  using T = Trigger_ChangeAct;
  fields.Add("TargetAct", &T::TargetAct).Add("SpawnPosition", &T::SpawnPosition).Add("DisableGameInput", &T::DisableGameInput);
}

void Trigger_ChangeAct::OnHusbandEnter(Directions /*enterDirection*/) {
  ActManager::OpenAct(TargetAct, SpawnPosition);
  // An unset flag does not switch input on; it leaves it as it stands.
  if (DisableGameInput) InputManager::SetIsGameInputEnabled(false);
}

/*
 * Passes changes of the enabled flag to the lifecycle and routine calls to the engine's runner,
 * with this behaviour as their host.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Called after the flag is stored, so the lifecycle sees the new state.
  GetEngine().GetLifecycle().RefreshEnabled(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return _enabled && GetGameObject().IsActiveInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return GetEngine().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

void Behaviour::StopAllRoutines() { GetEngine().Routines().StopAllOf(*this); }

}  // namespace engine

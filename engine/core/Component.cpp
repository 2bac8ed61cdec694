/*
 * Answers a component's questions through its owner, which supplies the registry, transform,
 * engine and active state.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::Component(GameObject& owner) : Object(owner.Registry()), _owner(owner) {}

Transform& Component::GetTransform() const { return _owner.GetTransform(); }

Engine& Component::GetEngine() const { return _owner.GetEngine(); }

bool Component::IsActiveAndEnabled() const { return _owner.IsActiveInHierarchy(); }

}  // namespace engine

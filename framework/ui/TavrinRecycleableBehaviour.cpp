#include "framework/ui/TavrinRecycleableBehaviour.h"

#include "engine/core/GameObject.h"
#include "framework/ui/TavrinRecycler.h"

namespace {

// Destroying an object marks the object it was asked for, which may be an ancestor.
bool IsBeingDestroyed(const engine::GameObject& object) {
  for (const engine::GameObject* node = &object; node != nullptr; node = node->Parent()) {
    if (node->IsDestroyPending()) return true;
  }
  return false;
}

}  // namespace

void TavrinRecycleableBehaviour::OnDisable() {
  // An object on its way out is not taken back: its pool would only hold an empty place.
  if (IsActive && RecycleWhenDisabled && !IsBeingDestroyed(GetGameObject())) TavrinRecycler::RecycleObject(*this);
}

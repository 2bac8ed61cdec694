/*
 * Moves a tower between three states by switching collider lists and depth sorters: Jonas on the
 * ground, inside the tower, or on top of it. OnEnable sets the ground state, OnHusbandEnter the
 * inside state, and OnHusbandExit picks ground or top from the direction he leaves in. The class
 * stores no current state of its own; it lies in the enabled flags of the referenced objects.
 */
#include "game/story/Trigger_TowerClimb.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinLogger.h"
#include "game/story/DepthSorter.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_TowerClimb>("Trigger_TowerClimb");

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

void SwitchColliders(const ObjectList& objects, bool enabled) {
  for (const engine::Ref<engine::GameObject>& object : objects) {
    // Empty references and objects without a collider are passed over, so one bad entry does not
    // stop the rest of the list.
    if (!object) continue;
    if (engine::Collider2D* collider = object->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
  }
}

void SetSorterEnabled(const engine::Ref<DepthSorter>& sorter, bool enabled) {
  if (sorter) sorter->SetEnabled(enabled);
}

}  // namespace

void Trigger_TowerClimb::DeclareFields(engine::FieldList<Trigger_TowerClimb>& fields) {
  using T = Trigger_TowerClimb;
  fields.Add("ColliderToEnableGrounded", &T::ColliderToEnableGrounded)
      .Add("ColliderToEnableClimbing", &T::ColliderToEnableClimbing)
      .Add("ColliderToEnableInside", &T::ColliderToEnableInside)
      .Add("TowerDepthSorter", &T::TowerDepthSorter)
      .Add("BeastDepthSorter", &T::BeastDepthSorter);
}

void Trigger_TowerClimb::Awake() {
  const std::string path = GetGameObject().Path();
  for (const ObjectList* list : {&ColliderToEnableGrounded, &ColliderToEnableClimbing, &ColliderToEnableInside}) {
    for (const engine::Ref<engine::GameObject>& object : *list) {
      // An empty entry is not logged; only an existing object that lacks a collider is.
      if (object && object->GetComponent<engine::Collider2D>() == nullptr) {
        TavrinLogger::LogError("Trigger_TowerClimb: {0}: {1} has no collider to switch!", path, object->Path());
      }
    }
  }
  if (!TowerDepthSorter) TavrinLogger::LogError("Trigger_TowerClimb: {0} has no tower depth sorter!", path);
  if (!BeastDepthSorter) TavrinLogger::LogError("Trigger_TowerClimb: {0} has no beast depth sorter!", path);
}

void Trigger_TowerClimb::OnEnable() {
  // The ground state is set outright, whatever flags the scene gave the colliders and sorters.
  SwitchColliders(ColliderToEnableGrounded, true);
  SwitchColliders(ColliderToEnableClimbing, false);
  SwitchColliders(ColliderToEnableInside, false);
  SetSorterEnabled(BeastDepthSorter, false);
  SetSorterEnabled(TowerDepthSorter, true);
}

void Trigger_TowerClimb::OnHusbandEnter(Directions /*enterDirection*/) {
  SwitchColliders(ColliderToEnableGrounded, false);
  SwitchColliders(ColliderToEnableClimbing, false);
  SwitchColliders(ColliderToEnableInside, true);
  // The sorter goes off first; its renderer is still reached through it below to set a fixed
  // order.
  SetSorterEnabled(TowerDepthSorter, false);
  // The tower stays behind him while he climbs through it.
  if (TowerDepthSorter) {
    if (engine::SpriteRenderer* renderer = TowerDepthSorter->Renderer()) renderer->SetSortingOrder(0);
  }
}

void Trigger_TowerClimb::OnHusbandExit(Directions exitDirection) {
  SwitchColliders(ColliderToEnableInside, false);
  // Only Up counts as the top. Leaving by Left, for example, turns the ground colliders on, while
  // the climbing ones stay off since the entry.
  if (exitDirection != Directions::Up) {
    SwitchColliders(ColliderToEnableGrounded, true);
    SetSorterEnabled(TowerDepthSorter, true);
  } else {
    SetSorterEnabled(BeastDepthSorter, true);
    SwitchColliders(ColliderToEnableClimbing, true);
  }
}

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/story/BaseTrigger.h"

class DepthSorter;

/// A tower Jonas climbs through: inside the zone only the inside colliders hold him and
/// the tower is drawn behind him; leaving over the top puts him on the platform (the
/// climbing colliders and the beast's sorter on), leaving by the bottom or the sides
/// back on the ground. Each list names objects whose first 2D collider is switched.
class Trigger_TowerClimb final : public BaseTrigger {
 public:
  using BaseTrigger::BaseTrigger;
  static void DeclareFields(engine::FieldList<Trigger_TowerClimb>& fields);

  std::vector<engine::Ref<engine::GameObject>> ColliderToEnableGrounded;
  std::vector<engine::Ref<engine::GameObject>> ColliderToEnableClimbing;
  std::vector<engine::Ref<engine::GameObject>> ColliderToEnableInside;
  engine::Ref<DepthSorter> TowerDepthSorter;
  engine::Ref<DepthSorter> BeastDepthSorter;

  void OnHusbandEnter(Directions enterDirection) override;
  void OnHusbandExit(Directions exitDirection) override;

 protected:
  /// Names in the log the listed objects without a collider and the missing sorters.
  void Awake() override;
  void OnEnable() override;
};

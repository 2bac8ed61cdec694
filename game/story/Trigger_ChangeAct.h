#pragma once

#include "game/story/Acts.h"
#include "game/story/BaseTrigger.h"
#include "game/story/SpawnPositions.h"

/// A passage: entering opens `TargetAct` with Jonas at `SpawnPosition`. With
/// `DisableGameInput` the game input goes off after the request (until a loading act is
/// shown, or for good when the act was loaded already).
class Trigger_ChangeAct final : public BaseTrigger {
 public:
  using BaseTrigger::BaseTrigger;
  static void DeclareFields(engine::FieldList<Trigger_ChangeAct>& fields);

  Acts TargetAct = Acts::None;
  SpawnPositions SpawnPosition = SpawnPositions::None;
  bool DisableGameInput = false;

  void OnHusbandEnter(Directions enterDirection) override;
};

#pragma once

#include "game/story/BaseTrigger.h"

/// The house's front door: once every beast of the house is talked to it opens the
/// mirror room; before that it is locked. Entering and talking do the same.
class Trigger_Act_2_Lock_Home final : public BaseTrigger {
 public:
  static constexpr int REQUIRED_BEAST_COUNT = 16;

  using BaseTrigger::BaseTrigger;

  void OnHusbandEnter(Directions enterDirection) override;
  void OnHusbandInteract() override;

 private:
  void TryOpen();
};

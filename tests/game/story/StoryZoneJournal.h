#pragma once

#include <string>
#include <vector>

#include "game/story/BaseTrigger.h"

/// A zone for the story's tests ("StoryZoneJournal" in scene files) that writes down
/// what the husband tells it: "Zone A enter Left", "Zone A exit Right", "Zone A
/// interact", in one list shared by every such zone.
class StoryZoneJournal final : public BaseTrigger {
 public:
  using BaseTrigger::BaseTrigger;

  static std::vector<std::string>& Entries();

  void OnHusbandExit(Directions exitDirection) override;
  void OnHusbandEnter(Directions enterDirection) override;
  void OnHusbandInteract() override;
};

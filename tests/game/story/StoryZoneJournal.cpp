/*
 * Writes each enter, exit and interact call as a line of text into one list, which outlives the
 * zones and the tests, so entries stay until someone clears them.
 */
#include "tests/game/story/StoryZoneJournal.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// Registered during start-up, so scene files can name the component.
const bool registered = engine::RegisterComponent<StoryZoneJournal>("StoryZoneJournal");

}  // namespace

std::vector<std::string>& StoryZoneJournal::Entries() {
  static std::vector<std::string> entries;
  return entries;
}

void StoryZoneJournal::OnHusbandExit(Directions exitDirection) {
  Entries().push_back(GetGameObject().Name() + " exit " + NameOf(exitDirection));
}

void StoryZoneJournal::OnHusbandEnter(Directions enterDirection) {
  Entries().push_back(GetGameObject().Name() + " enter " + NameOf(enterDirection));
}

void StoryZoneJournal::OnHusbandInteract() { Entries().push_back(GetGameObject().Name() + " interact"); }

/*
 * Keeps the husband's active trigger in step with the zones he touches, ignoring colliders whose
 * object has no Husband component. The zone callbacks do nothing unless a derived zone overrides
 * them, and the talk flag is a single value shared by all zones.
 */
#include "game/story/BaseTrigger.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"

namespace {

// A bare zone is a place the husband stands in, with nothing to say.
const bool registered = engine::RegisterComponent<BaseTrigger>("BaseTrigger");

bool inInteractable = false;

}  // namespace

bool BaseTrigger::InInteractable() { return inInteractable; }
void BaseTrigger::SetInInteractable(bool interactable) { inInteractable = interactable; }

void BaseTrigger::OnHusbandExit(Directions /*exitDirection*/) {}
void BaseTrigger::OnHusbandEnter(Directions /*enterDirection*/) {}
void BaseTrigger::OnHusbandInteract() {}

void BaseTrigger::Reset() { inInteractable = false; }

void BaseTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Husband* husband = other.GetGameObject().GetComponent<Husband>()) husband->SetActiveTrigger(this);
}

void BaseTrigger::OnTriggerExit2D(engine::Collider2D& other) {
  Husband* husband = other.GetGameObject().GetComponent<Husband>();
  // If he enters zone B before leaving zone A, B is already active, and the late exit from A must
  // not clear it.
  if (husband != nullptr && husband->ActiveTrigger() == this) husband->SetActiveTrigger(nullptr);
}

void BaseTrigger::OnDisable() {
  Husband* husband = GameManager::GetHusband();
  if (husband != nullptr && husband->ActiveTrigger() == this) husband->SetActiveTrigger(nullptr);
}

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/story/Directions.h"

/// A zone Jonas can walk into or talk in: a trigger collider with a component derived
/// from this one on the same object. Entering makes the zone the husband's active
/// trigger and leaving the one he holds lets it go; a zone that becomes inactive lets go
/// of him too. The husband then calls `OnHusbandExit` and `OnHusbandEnter`; the game
/// input and the talk button call `OnHusbandInteract`.
class BaseTrigger : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  /// Whether the husband stands where talking does something; the talk button shows it.
  static bool InInteractable();
  static void SetInInteractable(bool interactable);

  /// `direction` is the side of the zone's position he leaves or enters on.
  virtual void OnHusbandExit(Directions exitDirection);
  virtual void OnHusbandEnter(Directions enterDirection);
  virtual void OnHusbandInteract();

  /// Back to the state a run begins with (tests).
  static void Reset();

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  /// Overrides call this first.
  void OnDisable() override;
};

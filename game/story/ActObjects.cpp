/*
 * Switches a scene object on or off for a script, and turns a null reference into a log line so
 * the caller simply carries on.
 */
#include "game/story/ActObjects.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/core/TavrinLogger.h"

void ActObjects::SetActive(const engine::Component& owner, engine::GameObject* object, std::string_view field,
                           bool active) {
  if (object != nullptr) {
    object->SetActive(active);
  } else {
    TavrinLogger::LogError("{0}: no {1} set!", owner.GetGameObject().Path(), std::string(field));
  }
}

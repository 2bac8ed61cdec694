/*
 * Places a fresh copy of a template under a parent, and supplies the one generator that
 * `GetRandomElement` draws from.
 */
#include "game/platform/SceneObjectExtension.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

engine::GameObject* SceneObjectExtension::AddChild(engine::Engine& engine, engine::GameObject* parent,
                                                   std::string_view templateName, bool isActive, bool changeLayer) {
  engine::GameObject* copy = engine.Instantiate(templateName, parent);
  if (copy == nullptr || parent == nullptr) return copy;
  copy->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (changeLayer) copy->SetLayer(parent->Layer());
  if (!isActive) copy->SetActive(false);
  return copy;
}

std::mt19937& SceneObjectExtension::Random() {
  // Seeded once, on the first call. Drawing changes this shared state without a lock, so two
  // threads must not draw at once.
  static std::mt19937 random{std::random_device{}()};
  return random;
}

/*
 * Keeps the root objects of one scene in order and finds objects by path. Ownership enters through
 * AddRoot and leaves through RemoveRoot.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}

// Defined here because destroying the owned roots needs the complete GameObject type, which the
// header only declares.
Scene::~Scene() = default;

GameObject* Scene::FindObject(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // "Canvas/Panel/Button" searches root "Canvas" for "Panel/Button". On a miss the loop goes on,
    // since another root may share the name.
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
  root->_parent = nullptr;
  root->SetSceneRecursive(this);
  if (index < 0 || static_cast<std::size_t>(index) >= _roots.size()) {
    _roots.push_back(std::move(root));
  } else {
    _roots.insert(_roots.begin() + index, std::move(root));
  }
}

std::unique_ptr<GameObject> Scene::RemoveRoot(const GameObject& root) {
  const auto found = std::find_if(_roots.begin(), _roots.end(), [&](const auto& owned) { return owned.get() == &root; });
  if (found == _roots.end()) return nullptr;
  // Ownership moves out first, so the erase drops only an empty pointer.
  auto removed = std::move(*found);
  _roots.erase(found);
  return removed;
}

}  // namespace engine

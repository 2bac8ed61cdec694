/*
 * Keeps the object tree: who owns an object, its place among its siblings and its scene pointer. A
 * move takes the owning pointer out of the old parent or scene with `DetachFromParent` and hands
 * it to the new one. `Lifecycle` is called after the tree or a flag has changed, because it works
 * out from them what is active and may run component steps at once.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : Object(engine.Objects()), _engine(engine), _name(std::move(name)), _transform(*this) {}

// Children and components go first, while this object is still whole for them.
GameObject::~GameObject() {
  _children.clear();
  _components.clear();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _engine.GetLifecycle().RefreshActive(*this);
}

Component& GameObject::AdoptComponent(std::unique_ptr<Component> component) {
  Component& adopted = *component;
  _components.push_back(std::move(component));
  // The component is already in the list here, so an `Awake` that runs inside this call can find
  // it with `GetComponent`.
  _engine.GetLifecycle().ComponentAdded(adopted);
  return adopted;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == _parent && (parent != nullptr || _scene != nullptr)) return;
  for (const GameObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
    if (ancestor == this) return;  // would make a cycle
  }
  // Read while the old parent is still linked, since detaching clears `_parent`.
  const Vector3 worldPosition = _transform.Position();
  Scene* targetScene = parent ? parent->_scene : _scene;
  auto self = DetachFromParent();
  if (!self) return;
  if (parent != nullptr) {
    parent->AttachChild(std::move(self));
  } else if (targetScene != nullptr) {
    targetScene->AddRoot(std::move(self));
  } else {
    // Reached by a child of a subtree that belongs to no scene: it has no scene of its own to
    // become a root of.
    _engine.AddToActiveScene(std::move(self));
  }
  if (keepWorldPosition) _transform.SetPosition(worldPosition);
  // Last, so that the steps it runs see the new parent and the restored position.
  _engine.GetLifecycle().RefreshPlacement(*this);
}

int GameObject::SiblingIndex() const {
  auto indexIn = [this](const std::vector<std::unique_ptr<GameObject>>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
  };
  if (_parent != nullptr) return indexIn(_parent->_children);
  return _scene ? indexIn(_scene->_roots) : 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->_roots;
  const auto found = std::find_if(list.begin(), list.end(), [this](const auto& owned) { return owned.get() == this; });
  if (found == list.end()) return;
  auto self = std::move(*found);
  list.erase(found);
  // The index counts places in the list without this object. In A B C D, moving A to 2 leaves B C
  // D and then gives B C A D; 9 is cut to 3, the end, and -1 becomes 0.
  const auto clamped = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(clamped), std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : _children) {
    if (child->_name != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name: when the rest of the path is not under this one, the search goes
    // on with the next match.
    if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  return _parent ? _parent->Path() + "/" + _name : _name;
}

// The caller receives ownership, so dropping the result destroys the object. Null means that no
// parent or scene list held it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (_parent != nullptr) {
    auto& siblings = _parent->_children;
    const auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& owned) { return owned.get() == this; });
    if (found == siblings.end()) return nullptr;
    auto self = std::move(*found);
    siblings.erase(found);
    _parent = nullptr;
    return self;
  }
  return _scene ? _scene->RemoveRoot(*this) : nullptr;
}

void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
  child->_parent = this;
  child->SetSceneRecursive(_scene);
  if (index < 0 || static_cast<std::size_t>(index) >= _children.size()) {
    _children.push_back(std::move(child));
  } else {
    _children.insert(_children.begin() + index, std::move(child));
  }
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (const auto& child : _children) child->SetSceneRecursive(scene);
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

/// A named node of a scene: own active flag, parent and ordered children, a transform,
/// a layer and components. Create objects through `Engine::CreateGameObject`; the scene
/// owns root objects and an object owns its children and components.
class GameObject final : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool IsActiveSelf() const { return _activeSelf; }
  /// Own flag and every ancestor's.
  bool IsActiveInHierarchy() const { return _activeInHierarchy; }
  /// Activating runs `Awake`/`OnEnable` in the subtree that becomes active, deactivating
  /// runs `OnDisable` and stops the routines hosted there (docs/lifecycle.md).
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  GameObject* Parent() const { return _parent; }
  std::size_t ChildCount() const { return _children.size(); }
  GameObject& Child(std::size_t index) const { return *_children[index]; }
  /// Moves the object under `parent` (or to the roots of the parent's scene, or of its
  /// own scene when null), keeping its world position when asked.
  void SetParent(GameObject* parent, bool keepWorldPosition = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  /// A descendant by a path of names separated by '/'; null when there is none.
  GameObject* FindChild(std::string_view path) const;
  /// Names from the scene root down to this object, separated by '/'.
  std::string Path() const;

  Scene* GetScene() const { return _scene; }
  Engine& GetEngine() const { return _engine; }
  Ref<GameObject> GetRef() { return Ref<GameObject>(this); }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& added = *component;
    AdoptComponent(std::move(component));
    return added;
  }
  /// Adds an already made component of this object (the scene loader's path).
  Component& AdoptComponent(std::unique_ptr<Component> component);
  std::size_t ComponentCount() const { return _components.size(); }
  Component& ComponentAt(std::size_t index) const { return *_components[index]; }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
  }
  /// Depth-first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& component : _components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    for (const auto& child : _children) child->GetComponentsInChildren(found, includeInactive);
  }

  bool IsDestroyPending() const { return _destroyPending; }
  /// Whether the object is part of a loaded scene; objects being built by a loader are not
  /// yet, and receive no steps until they are.
  bool IsInWorld() const { return _inWorld; }

 private:
  friend class Lifecycle;
  friend class Scene;
  friend class Engine;
  friend class SceneLoader;

  std::unique_ptr<GameObject> DetachFromParent();
  void AttachChild(std::unique_ptr<GameObject> child, int index = -1);
  void SetSceneRecursive(Scene* scene);

  Engine& _engine;
  std::string _name;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _inWorld = false;
  bool _destroyPending = false;
  Transform _transform;
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

// Components are used wherever objects are; the two headers complete each other.
#include "engine/core/Component.h"

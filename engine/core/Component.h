#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

/// Something attached to one game object. Its owner owns it; everyone else holds a
/// `Ref`. Derived types inherit the constructor (`using Component::Component;`).
///
/// The engine calls the steps below; docs/lifecycle.md gives their order.
class Component : public Object {
 public:
  explicit Component(GameObject& owner);

  GameObject& GetGameObject() const { return _owner; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;
  template <typename T>
  T* GetComponent() const;

  /// Whether `Awake` has run.
  bool IsAwake() const { return _awake; }
  /// Whether the owner is active in the hierarchy (and, for behaviours, enabled).
  virtual bool IsActiveAndEnabled() const;
  /// Whether `Destroy` was called and the destruction is waiting for the end of the frame.
  bool IsDestroyPending() const { return _destroyPending; }

 protected:
  /// Once, when the component first exists in an active object of a loaded scene.
  virtual void Awake() {}
  /// Each time it becomes active and enabled.
  virtual void OnEnable() {}
  /// Each time it stops being active and enabled, and before `OnDestroy`.
  virtual void OnDisable() {}
  /// Once, before it is destroyed, if `Awake` ran.
  virtual void OnDestroy() {}

 private:
  friend class Lifecycle;
  GameObject& _owner;
  bool _awake = false;
  bool _enabledNotified = false;
  bool _destroyPending = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <typename T>
T* engine::Component::GetComponent() const {
  return _owner.GetComponent<T>();
}

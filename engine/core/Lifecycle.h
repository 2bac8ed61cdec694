#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class RoutineRunner;

/// Calls the lifecycle steps of components in the order docs/lifecycle.md gives, and
/// keeps the list of behaviours that receive per-frame steps.
class Lifecycle {
 public:
  explicit Lifecycle(RoutineRunner& routines) : _routines(routines) {}

  /// A built subtree joins a loaded scene: it becomes live and, where active, awakes.
  void EnterWorld(GameObject& root);
  /// After an object's own active flag changed.
  void RefreshActive(GameObject& object);
  /// After an object moved to another parent or scene.
  void RefreshPlacement(GameObject& object);
  void ComponentAdded(Component& component);
  void RefreshEnabled(Behaviour& behaviour);

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  /// Applies the destroys requested during the frame, including any they request.
  void ApplyDeferredDestroys();

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

  /// Behaviours that are active and enabled, in the order they became so.
  template <typename Visit>
  void ForEachStepped(Visit visit) {
    // Behaviours enabled meanwhile wait for the next pass; disabled ones leave a hole.
    std::vector<Behaviour*>& stepped = _lists[ALL_STEPPED].items;
    const std::size_t count = stepped.size();
    ++_iterating;
    for (std::size_t i = 0; i < count; ++i) {
      if (stepped[i] != nullptr) visit(*stepped[i]);
    }
    --_iterating;
    Compact();
  }
  std::size_t SteppedCount() const { return _lists[ALL_STEPPED].items.size() - _lists[ALL_STEPPED].holes; }

 private:
  void Refresh(GameObject& object, bool force);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void LeaveWorld(GameObject& object);
  void CallOnDestroy(GameObject& object);
  // Behaviours in the order they became active and enabled; a removed one leaves a
  // hole (null) until the pass over the list ends.
  struct StepList {
    std::vector<Behaviour*> items;
    std::size_t holes = 0;
  };
  // List 0 holds every stepped behaviour; list n those that use the step whose bit is
  // 1 << n (`Behaviour::UPDATE_STEP`, ...).
  static constexpr std::size_t ALL_STEPPED = 0;
  static constexpr std::size_t LIST_COUNT = 4;

  template <typename Call>
  void RunStep(unsigned char step, Call call);
  void AddStepped(Behaviour& behaviour);
  void RemoveStepped(Behaviour& behaviour);
  void LeaveList(Behaviour& behaviour, std::size_t list);
  void Compact();

  RoutineRunner& _routines;
  StepList _lists[LIST_COUNT];
  int _iterating = 0;
  std::vector<Ref<Behaviour>> _startQueue;
  std::vector<Ref<GameObject>> _objectsToDestroy;
  std::vector<Ref<Component>> _componentsToDestroy;
};

}  // namespace engine

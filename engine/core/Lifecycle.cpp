/*
 * Turns changes of the object tree into component steps, and runs the per-frame steps. `Refresh`
 * compares what should be active with the stored flag and passes differences to `Activate` or
 * `Deactivate`, which keep the step lists and the start queue. `RunStarts` empties that queue, and
 * a behaviour gets no frame step before its `Start`. Steps may enable, disable or destroy things
 * while a list is being walked, so flags are set before the calls, queues hold `Ref`s and list
 * entries are nulled until no pass is running.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <bit>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/routines/RoutineRunner.h"

namespace engine {

namespace {

// Reads the parent's stored flag, so a parent must be refreshed before its children.
bool ShouldBeActive(const GameObject& object) {
  return object.IsInWorld() && object.IsActiveSelf() && (object.Parent() == nullptr || object.Parent()->IsActiveInHierarchy());
}

// The flag is private to `GameObject`, so a lambda made inside `Lifecycle`, which is a friend,
// does the write.
void MarkInWorld(GameObject& object, bool inWorld, auto& setFlag) {
  setFlag(object, inWorld);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) MarkInWorld(object.Child(i), inWorld, setFlag);
}

}  // namespace

void Lifecycle::EnterWorld(GameObject& root) {
  auto setFlag = [](GameObject& object, bool inWorld) { object._inWorld = inWorld; };
  // The whole subtree is marked before the first `Awake` runs, because `ShouldBeActive` rejects an
  // object that is not in the world.
  MarkInWorld(root, true, setFlag);
  Refresh(root, true);
}

void Lifecycle::RefreshActive(GameObject& object) { Refresh(object, true); }

void Lifecycle::RefreshPlacement(GameObject& object) {
  // A root has no parent to ask, so belonging to a scene counts instead.
  const bool parentInWorld = object.Parent() ? object.Parent()->IsInWorld() : object.GetScene() != nullptr;
  if (parentInWorld && !object.IsInWorld()) {
    EnterWorld(object);
  } else {
    Refresh(object, true);
  }
}

// Pre-order: an object's components in the order they were added, then its children.
void Lifecycle::Refresh(GameObject& object, bool force) {
  const bool active = ShouldBeActive(object);
  const bool changed = active != object._activeInHierarchy;
  // A step may destroy the object it runs on; the walk stops there.
  const Ref<GameObject> alive = &object;
  if (changed) {
    // Set before the steps run, since `ComponentAdded` and `RefreshEnabled` read it when a step
    // calls them.
    object._activeInHierarchy = active;
    if (!active) _routines.StopAllOn(object);
    // The size is read again on each turn because a step may add components; one that was already
    // activated on being added is passed over by the marks in `Activate`.
    for (std::size_t i = 0; alive && i < object._components.size(); ++i) {
      Component& component = *object._components[i];
      if (active) {
        Activate(component);
      } else {
        Deactivate(component);
      }
    }
  }
  // Children depend on this object only through its active flag, so an unchanged one ends the
  // walk. `force` lets the top call check its direct children anyway.
  if (!changed && !force) return;
  for (std::size_t i = 0; alive && i < object._children.size(); ++i) Refresh(*object._children[i], false);
}

void Lifecycle::ComponentAdded(Component& component) {
  if (component.GetGameObject().IsActiveInHierarchy()) Activate(component);
}

void Lifecycle::RefreshEnabled(Behaviour& behaviour) {
  // Before `Awake` has run there is nothing to do: `Activate` looks at the enabled state itself
  // when the time comes.
  if (!behaviour.GetGameObject().IsActiveInHierarchy() || !behaviour._awake) return;
  if (behaviour.IsEnabled()) {
    Activate(behaviour);
  } else {
    Deactivate(behaviour);
  }
}

void Lifecycle::Activate(Component& component) {
  if (!component._awake) {
    // Set before the call, so a nested `Activate` cannot run `Awake` a second time.
    component._awake = true;
    const Ref<Component> alive = &component;
    component.Awake();
    // `Awake` may destroy its own component or object at once.
    if (!alive) return;
  }
  // A disabled behaviour on an active object gets its `Awake` but stops here. `_enabledNotified`
  // pairs each `OnEnable` with one `OnDisable`.
  if (component._enabledNotified || !component.IsActiveAndEnabled()) return;
  component._enabledNotified = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    // Listed before `OnEnable`, so that a behaviour disabling itself there is found and removed
    // again.
    AddStepped(*behaviour);
    // Disabling and enabling again before the first `Start` must not queue it twice.
    if (!behaviour->_started && !behaviour->_startQueued) {
      behaviour->_startQueued = true;
      _startQueue.emplace_back(behaviour);
    }
  }
  component.OnEnable();
}

void Lifecycle::Deactivate(Component& component) {
  if (!component._enabledNotified) return;
  component._enabledNotified = false;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) RemoveStepped(*behaviour);
  component.OnDisable();
}

void Lifecycle::Destroy(GameObject& object) {
  if (object._destroyPending) return;
  object._destroyPending = true;
  _objectsToDestroy.emplace_back(&object);
}

void Lifecycle::Destroy(Component& component) {
  if (component._destroyPending) return;
  component._destroyPending = true;
  _componentsToDestroy.emplace_back(&component);
}

void Lifecycle::DestroyImmediate(GameObject& object) {
  object._destroyPending = true;
  // Two passes over the subtree: for a parent P with a child C, the order is `OnDisable` on P and
  // C, then `OnDestroy` on P and C. An object that never entered the world gets neither.
  if (object.IsInWorld()) {
    LeaveWorld(object);
    CallOnDestroy(object);
  }
  // Dropping the owning pointer destroys the subtree; every Ref to it reads empty after.
  auto owned = object.DetachFromParent();
}

void Lifecycle::DestroyImmediate(Component& component) {
  component._destroyPending = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) _routines.StopAllOf(*behaviour);
  Deactivate(component);
  if (component._awake) component.OnDestroy();
  auto& components = component.GetGameObject()._components;
  const auto found = std::find_if(components.begin(), components.end(), [&](const auto& owned) { return owned.get() == &component; });
  // Erasing frees the component, so `component` must not be used after this.
  if (found != components.end()) components.erase(found);
}

void Lifecycle::LeaveWorld(GameObject& object) {
  if (object._activeInHierarchy) {
    // Cleared first, so that adding or enabling a component from `OnDisable` does not activate it.
    object._activeInHierarchy = false;
    _routines.StopAllOn(object);
    for (std::size_t i = 0; i < object._components.size(); ++i) Deactivate(*object._components[i]);
  }
  object._inWorld = false;
  for (std::size_t i = 0; i < object._children.size(); ++i) LeaveWorld(*object._children[i]);
}

void Lifecycle::CallOnDestroy(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    // Makes a later `Destroy` of this component return without queueing it.
    component._destroyPending = true;
    if (component._awake) component.OnDestroy();
  }
  for (std::size_t i = 0; i < object._children.size(); ++i) CallOnDestroy(*object._children[i]);
}

void Lifecycle::ApplyDeferredDestroys() {
  while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
    // The list is moved out because `OnDisable` and `OnDestroy` may request more destroys, which
    // then go into the emptied member and are handled by the next turn of the outer loop.
    auto components = std::move(_componentsToDestroy);
    _componentsToDestroy.clear();
    for (auto& component : components) {
      if (Component* live = component.Get()) DestroyImmediate(*live);
    }
    auto objects = std::move(_objectsToDestroy);
    _objectsToDestroy.clear();
    for (auto& object : objects) {
      // When a parent and its child are both queued and the parent goes first, the child's `Ref`
      // reads empty here.
      if (GameObject* live = object.Get()) DestroyImmediate(*live);
    }
  }
}

void Lifecycle::RunStarts() {
  // Behaviours enabled by a `Start` start in this same pass.
  while (!_startQueue.empty()) {
    auto queue = std::move(_startQueue);
    _startQueue.clear();
    for (auto& queued : queue) {
      Behaviour* behaviour = queued.Get();
      if (behaviour == nullptr) continue;
      // Cleared even when the start is skipped below, so a behaviour disabled in the meantime is
      // queued again when it is next enabled.
      behaviour->_startQueued = false;
      if (behaviour->_started || !behaviour->_enabledNotified) continue;
      behaviour->_started = true;
      behaviour->Start();
    }
  }
}

// The list of one frame step: a behaviour that turns out not to use it leaves the list.
template <typename Call>
void Lifecycle::RunStep(unsigned char step, Call call) {
  // `step` has a single bit set, and its position is the list number: 4 gives list 2.
  const std::size_t list = std::countr_zero(step);
  std::vector<Behaviour*>& items = _lists[list].items;
  // Fixed before the pass, so behaviours appended by a step wait for the next one.
  const std::size_t count = items.size();
  ++_iterating;
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = items[i];
    if (behaviour == nullptr || !behaviour->_started) continue;
    call(*behaviour);
    // A behaviour destroyed or disabled by its own step has already left the list.
    if (items[i] == behaviour && (behaviour->_unusedSteps & step) != 0) LeaveList(*behaviour, list);
  }
  --_iterating;
  Compact();
}

void Lifecycle::RunFixedUpdate() {
  RunStep(Behaviour::FIXED_UPDATE_STEP, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
  RunStep(Behaviour::UPDATE_STEP, [](Behaviour& behaviour) { behaviour.Update(); });
}

void Lifecycle::RunLateUpdate() {
  RunStep(Behaviour::LATE_UPDATE_STEP, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

// Goes through list 0, so it also reaches behaviours whose `Start` has not run yet.
void Lifecycle::NotifyApplicationPause(bool paused) {
  ForEachStepped([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Lifecycle::NotifyApplicationQuit() {
  ForEachStepped([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

void Lifecycle::AddStepped(Behaviour& behaviour) {
  if (behaviour._stepped) return;
  behaviour._stepped = true;
  for (std::size_t list = 0; list < LIST_COUNT; ++list) {
    // List 0 takes every behaviour. With only the bit 4 set in `_unusedSteps`, the behaviour joins
    // lists 0, 1 and 3.
    if (list != ALL_STEPPED && (behaviour._unusedSteps & (1u << list)) != 0) continue;
    // The size before the append is the new entry's index, which lets `LeaveList` find it without
    // a search.
    behaviour._stepSlots[list] = _lists[list].items.size();
    behaviour._inStepLists |= static_cast<unsigned char>(1u << list);
    _lists[list].items.push_back(&behaviour);
  }
}

void Lifecycle::RemoveStepped(Behaviour& behaviour) {
  if (!behaviour._stepped) return;
  behaviour._stepped = false;
  for (std::size_t list = 0; list < LIST_COUNT; ++list) LeaveList(behaviour, list);
}

void Lifecycle::LeaveList(Behaviour& behaviour, std::size_t list) {
  const auto bit = static_cast<unsigned char>(1u << list);
  if ((behaviour._inStepLists & bit) == 0) return;
  behaviour._inStepLists &= static_cast<unsigned char>(~bit);
  // Nulled rather than erased, so the other entries keep their slots and a running pass keeps its
  // place.
  _lists[list].items[behaviour._stepSlots[list]] = nullptr;
  ++_lists[list].holes;
}

void Lifecycle::Compact() {
  // Passes can nest, and only the end of the outermost one may shift entries.
  if (_iterating > 0) return;
  for (std::size_t list = 0; list < LIST_COUNT; ++list) {
    StepList& steps = _lists[list];
    if (steps.holes == 0) continue;
    std::erase(steps.items, nullptr);
    // Slots must follow the shifted entries: A, null, C becomes A, C, and C's slot goes from 2 to
    // 1.
    for (std::size_t i = 0; i < steps.items.size(); ++i) steps.items[i]->_stepSlots[list] = i;
    steps.holes = 0;
  }
}

}  // namespace engine

/*
 * Keeps one template and one queue of idle copies per concrete class, keyed by `std::type_index`.
 * `LoadAssets` starts a routine on the single live instance, which registers the templates and
 * fills their queues over several frames. `GetRecycleableObject` takes from the front of a queue,
 * making a copy if it is empty, and `RecycleObject` appends at the back. All of this works on one
 * static state, which is reset when the owning instance is destroyed.
 */
#include "framework/ui/TavrinRecycler.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinRecycler>("TavrinRecycler");

using Pool = std::deque<engine::Ref<TavrinRecycleableBehaviour>>;

struct RecyclerState {
  engine::Ref<TavrinRecycler> instance;
  bool isInitialized = false;
  std::unordered_map<std::type_index, engine::Ref<TavrinRecycleableBehaviour>> recycleableObjectTemplates;
  // Element references stay valid while other pools are added, so a pool may be held
  // across calls that raise events.
  std::unordered_map<std::type_index, Pool> recycleableObjectQueue;
};

RecyclerState& State() {
  static RecyclerState state;
  return state;
}

// An idle copy may be destroyed while it waits. `GetRecycleableObject` uses the front entry
// without a null check and so relies on this sweep.
void DropDestroyed(Pool& pool) {
  std::erase_if(pool, [](const engine::Ref<TavrinRecycleableBehaviour>& object) { return object.IsEmpty(); });
}

}  // namespace

void TavrinRecycler::DeclareFields(engine::FieldList<TavrinRecycler>& fields) {
  fields.Add("InitializeOnAwake", &TavrinRecycler::InitializeOnAwake)
      .Add("InitializationList", &TavrinRecycler::InitializationList);
}

void TavrinRecycler::Awake() {
  RecyclerState& state = State();
  if (state.instance && state.instance.Get() != this) {
    // A second recycler removes its own object and leaves the first in charge. The component goes
    // with that object, so no member may be used afterwards.
    GetEngine().DestroyImmediate(GetGameObject());
    return;
  }
  state.instance = this;
  GetEngine().DontDestroyOnLoad(GetGameObject());
  // The loading routine waits for the end of the frame before it touches the pools.
  if (InitializeOnAwake) LoadAssets();
}

void TavrinRecycler::OnDestroy() {
  // A surplus recycler that is destroyed must not wipe the pools of the live one.
  if (State().instance.Get() == this) State() = RecyclerState();
}

void TavrinRecycler::LoadAssets() {
  RecyclerState& state = State();
  if (state.isInitialized) {
    TavrinLogger::LogError("TavrinRecycler is already initialized!");
    return;
  }
  TavrinRecycler* instance = state.instance.Get();
  if (instance == nullptr || !instance->StartRoutine(instance->LoadingRoutine())) {
    TavrinLogger::LogError("TavrinRecycler: LoadAssets: there is no active recycler, so nothing is pooled!");
    return;
  }
  // Set only after the routine has started, so a call that failed can be repeated.
  state.isInitialized = true;
}

engine::Routine TavrinRecycler::LoadingRoutine() {
  co_await Tavrin::WaitForEndOfFrame;
  for (std::size_t index = 0; index < InitializationList.size(); ++index) {
    // The routine holds its own reference, which stays usable if the list changes while it is
    // suspended.
    const engine::Ref<TavrinRecycleableBehaviour> entry = InitializationList[index];
    if (!entry) continue;
    const std::type_index type = typeid(*entry);
    // Copied now, because the entry may be gone by the time the event below reports its name.
    const std::string name = entry->GetGameObject().Name();
    RecyclerState& state = State();
    if (state.recycleableObjectTemplates.contains(type)) {
      TavrinLogger::LogWarning("TavrinRecycler: '{0}' is of a class that has a template already, it is skipped!", name);
      continue;
    }
    state.recycleableObjectTemplates.emplace(type, entry);
    // Creates the pool even when no copies are to be made in advance; `RecycleObject` turns away
    // classes without one.
    state.recycleableObjectQueue[type].clear();
    // The entry is tested again after each wait, since it may have been destroyed meanwhile. A
    // count of 3 makes one copy before each of three waits.
    for (int made = 0; entry && made < entry->CountToInitialize; ++made) {
      InstantiateRecycleableObject(type);
      co_await Tavrin::WaitForEndOfFrame;
    }
    OnAssetPackLoaded.Raise(name);
  }
  OnAllAssetsLoaded.Raise();
}

void TavrinRecycler::InstantiateRecycleableObject(std::type_index type) {
  RecyclerState& state = State();
  const auto found = state.recycleableObjectTemplates.find(type);
  TavrinRecycleableBehaviour* original = found != state.recycleableObjectTemplates.end() ? found->second.Get() : nullptr;
  if (original == nullptr) {
    TavrinLogger::LogError("TavrinRecycler: InstantiateRecycleableObject: there is no template of the class!");
    return;
  }
  TavrinRecycleableBehaviour* copy = original->Instantiate();
  if (copy == nullptr) return;
  // A copy of another class would be handed out as the wrong type.
  if (std::type_index(typeid(*copy)) != type) {
    TavrinLogger::LogError("TavrinRecycler: InstantiateRecycleableObject: '{0}' made a copy of another class!",
                           original->GetGameObject().Name());
    return;
  }
  // Queued before the event is raised, so a listener may already take this copy out of the pool.
  state.recycleableObjectQueue[type].push_back(copy);
  OnRecycleableObjectInstantiated.Raise(*copy);
}

TavrinRecycleableBehaviour* TavrinRecycler::GetRecycleableObject(std::type_index type) {
  RecyclerState& state = State();
  auto found = state.recycleableObjectQueue.find(type);
  if (found == state.recycleableObjectQueue.end()) {
    if (!state.recycleableObjectTemplates.contains(type)) {
      TavrinLogger::LogError("Recycler: Trying to instantiate unknown prefab!");
      return nullptr;
    }
    found = state.recycleableObjectQueue.emplace(type, Pool()).first;
  }
  Pool& pool = found->second;
  DropDestroyed(pool);
  // A new copy arrives through the queue and not as a return value, so the second test is what
  // notices that none was made.
  if (pool.empty()) InstantiateRecycleableObject(type);
  if (pool.empty()) return nullptr;
  TavrinRecycleableBehaviour* object = pool.front().Get();
  // Removed before any callback runs, so a nested request for the same class cannot receive this
  // object as well.
  pool.pop_front();
  object->OnInitialized();
  OnRecycleableObjectActivated.Raise(*object);
  return object;
}

void TavrinRecycler::RecycleObject(TavrinRecycleableBehaviour& object) {
  RecyclerState& state = State();
  const auto found = state.recycleableObjectQueue.find(typeid(object));
  if (found == state.recycleableObjectQueue.end()) {
    TavrinLogger::LogError("TavrinRecycler: RecycleObject: '{0}' is of a class without a pool!",
                           object.GetGameObject().Name());
    return;
  }
  Pool& pool = found->second;
  const engine::Ref<TavrinRecycleableBehaviour> taken(&object);
  // An object that is already idle is left alone; queued twice, it would be handed to two callers.
  if (std::find(pool.begin(), pool.end(), taken) != pool.end()) return;
  // Must come before the object is switched off. The base clears `IsActive` here; otherwise, with
  // `RecycleWhenDisabled` set, `OnDisable` would call back into this method before the object is
  // queued, and it would be queued twice. An override of `OnRecycled` therefore has to call the
  // base.
  object.OnRecycled();
  object.GetGameObject().SetActive(false);
  pool.push_back(taken);
  OnRecycleableObjectDeactivated.Raise(object);
}

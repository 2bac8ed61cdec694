/*
 * Keeps the list of loaded scenes and decides which one is active. Loading and unloading can
 * happen at once or be queued as a Pending entry, which FinishPendingOperations carries out in a
 * later frame through the same Load and Unload. The active and persistent scenes are plain
 * pointers into the owned list, so Unload has to clear them before a scene is freed.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() = default;

AsyncOperation SceneManager::LoadSceneAsync(std::string name) {
  // A queued load counts as loaded here, so asking twice before it runs gives one load and one
  // refusal.
  if (IsLoaded(name) || IsPending(name, false)) {
    log::Warning("Scene '" + name + "' is already loaded");
    return AsyncOperation::Completed(false);
  }
  Pending pending{std::move(name), AsyncOperation(), _engine.GetTime().FrameCount(), false};
  // The caller's copy is taken before the entry is moved into the queue.
  AsyncOperation operation = pending.operation;
  _pending.push_back(std::move(pending));
  return operation;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string name) {
  // A scene whose load is still queued may be unloaded, because the load stands earlier in the
  // queue and runs first.
  if (!IsLoaded(name) && !IsPending(name, false)) {
    log::Warning("Scene '" + name + "' cannot be unloaded: it is not loaded");
    return AsyncOperation::Completed(false);
  }
  Pending pending{std::move(name), AsyncOperation(), _engine.GetTime().FrameCount(), true};
  AsyncOperation operation = pending.operation;
  _pending.push_back(std::move(pending));
  return operation;
}

Scene* SceneManager::LoadScene(std::string name) {
  if (IsLoaded(name)) {
    log::Warning("Scene '" + name + "' is already loaded");
    return nullptr;
  }
  return Load(name);
}

bool SceneManager::UnloadScene(std::string_view name) {
  Scene* scene = GetScene(name);
  if (scene == nullptr) {
    log::Warning("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
    return false;
  }
  Unload(*scene);
  return true;
}

Scene* SceneManager::GetScene(std::string_view name) const {
  for (const auto& scene : _scenes) {
    if (scene->Name() == name) return scene.get();
  }
  return nullptr;
}

// Creates an empty scene on demand, so callers have a scene to work with even before one is
// loaded.
Scene& SceneManager::ActiveScene() {
  if (_active == nullptr) {
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _active = _scenes.back().get();
  }
  return *_active;
}

Scene& SceneManager::PersistentScene() {
  if (_persistent == nullptr) {
    _scenes.push_back(std::make_unique<Scene>(PERSISTENT_SCENE_NAME, true));
    _persistent = _scenes.back().get();
  }
  return *_persistent;
}

void SceneManager::FinishPendingOperations() {
  // Operations asked for during this frame wait for the next one; those they ask for in
  // turn (an `Awake` that loads a scene) as well.
  const std::uint64_t frame = _engine.GetTime().FrameCount();
  std::vector<Pending> due;
  // Due entries leave the queue before any of them runs, since running them can add new requests
  // to _pending. A request made in frame 10 stays while the frame is 10 and runs when it is 11.
  std::erase_if(_pending, [&](Pending& pending) {
    if (pending.requestedFrame >= frame) return false;
    due.push_back(std::move(pending));
    return true;
  });
  for (auto& pending : due) {
    if (pending.unload) {
      Scene* scene = GetScene(pending.name);
      if (scene != nullptr) Unload(*scene);
      // Reports false when the scene has already gone, for instance through an earlier unload in
      // the same batch.
      pending.operation.Complete(scene != nullptr);
    } else {
      pending.operation.Complete(Load(pending.name) != nullptr);
    }
  }
}

void SceneManager::UnloadAll() {
  _pending.clear();
  while (!_scenes.empty()) {
    // Searches afresh on each pass because unloading changes the list. The persistent scene goes
    // only when no other scene is left.
    auto found = std::find_if(_scenes.begin(), _scenes.end(), [](const auto& scene) { return !scene->IsPersistent(); });
    Unload(found != _scenes.end() ? **found : *_scenes.front());
  }
}

Scene* SceneManager::Load(const std::string& name) {
  SceneLoader loader(_engine);
  auto roots = loader.LoadFile("scene", name);
  if (!roots) return nullptr;
  // Added only after the file has loaded, so a failure leaves the list as it was.
  _scenes.push_back(std::make_unique<Scene>(name));
  Scene& scene = *_scenes.back();
  // The new scene becomes active only if there is none or the active one is the unused
  // placeholder. The name must match the one ActiveScene gives it.
  if (_active == nullptr || (_active->RootCount() == 0 && !_active->IsPersistent() && _active->Name() == "Untitled")) {
    _active = &scene;
  }
  // Every root is in place before the first `Awake`, so objects can find each other.
  std::vector<Ref<GameObject>> added;
  for (auto& root : *roots) {
    // The Ref is taken while the pointer is still held here; the next line moves it into the
    // scene.
    added.emplace_back(root.get());
    scene.AddRoot(std::move(root));
  }
  for (const auto& root : added) {
    // An earlier root's `Awake` may have destroyed this one.
    if (GameObject* live = root.Get()) _engine.GetLifecycle().EnterWorld(*live);
  }
  return &scene;
}

// Destroys the roots from last to first. The loop relies on DestroyImmediate taking the root out
// of the scene, as the count would not fall otherwise.
void SceneManager::Unload(Scene& scene) {
  while (scene.RootCount() > 0) _engine.DestroyImmediate(scene.Root(scene.RootCount() - 1));
  if (_active == &scene) _active = nullptr;
  if (_persistent == &scene) _persistent = nullptr;
  std::erase_if(_scenes, [&](const auto& owned) { return owned.get() == &scene; });
  // The first remaining scene that is not persistent takes over. If there is none, the pointer
  // stays null until ActiveScene or Load sets it.
  if (_active == nullptr) {
    const auto found = std::find_if(_scenes.begin(), _scenes.end(), [](const auto& owned) { return !owned->IsPersistent(); });
    if (found != _scenes.end()) _active = found->get();
  }
}

bool SceneManager::IsPending(std::string_view name, bool unload) const {
  return std::any_of(_pending.begin(), _pending.end(),
                     [&](const Pending& pending) { return pending.name == name && pending.unload == unload; });
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routines/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class Engine;

/// The loaded scenes. Loads are additive and asynchronous: a load asked for in one
/// frame completes at the end of a later frame, when its objects get `Awake` and
/// `OnEnable` (and `Start` in the frame after). Unloading destroys a scene's objects.
class SceneManager {
 public:
  static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Completes as failed, with one log line, when the file is missing or broken or the
  /// scene is already loaded.
  AsyncOperation LoadSceneAsync(std::string name);
  /// Completes as failed when no such scene is loaded.
  AsyncOperation UnloadSceneAsync(std::string name);
  /// Loads at once (tools, tests, the first scene); null when it fails.
  Scene* LoadScene(std::string name);
  /// Unloads at once, destroying the scene's objects before it returns; false when no
  /// such scene is loaded.
  bool UnloadScene(std::string_view name);

  /// A loaded scene by name, or null.
  Scene* GetScene(std::string_view name) const;
  bool IsLoaded(std::string_view name) const { return GetScene(name) != nullptr; }
  std::size_t SceneCount() const { return _scenes.size(); }
  Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }

  /// Where new root objects go: the first scene loaded, until set otherwise.
  Scene& ActiveScene();
  void SetActiveScene(Scene& scene) { _active = &scene; }
  Scene& PersistentScene();

  /// End of frame: finishes the loads and unloads that are due.
  void FinishPendingOperations();
  /// Destroys every scene, the persistent one last.
  void UnloadAll();

 private:
  struct Pending {
    std::string name;
    AsyncOperation operation;
    std::uint64_t requestedFrame = 0;
    bool unload = false;
  };

  Scene* Load(const std::string& name);
  void Unload(Scene& scene);
  bool IsPending(std::string_view name, bool unload) const;

  Engine& _engine;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::vector<Pending> _pending;
  Scene* _active = nullptr;
  Scene* _persistent = nullptr;
};

}  // namespace engine

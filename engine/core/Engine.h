#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/camera/FollowCameras.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class GameObject;
class Component;

struct EngineConfig {
  /// Where the game keeps its files (settings, saves, logs).
  std::filesystem::path persistentDataPath;
  /// Folders searched for content, in order.
  std::vector<std::filesystem::path> contentRoots;
};

/// Owns the systems of one running game and runs its frames. Members are declared so
/// that the object table outlives every object.
class Engine {
 public:
  Engine(EngineConfig config, std::unique_ptr<Platform> platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// One whole frame, in the phases of docs/architecture.md.
  void RunFrame();
  /// Asks the loop to stop after this frame.
  void Quit() { _quitRequested = true; }
  bool IsQuitRequested() const { return _quitRequested; }
  /// What a close request of the window or the system (`QuitRequested`) does: without a
  /// handler the game quits; with one the handler decides, and calls `Quit` to close (a
  /// game that asks the player first). An empty function goes back to quitting at once.
  void SetCloseRequestHandler(std::function<void()> handler) { _closeRequestHandler = std::move(handler); }
  /// Tells every behaviour the application quits and destroys every scene.
  void Shutdown();

  /// A new object under `parent`, or a root of the active scene.
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  /// A new object that belongs to no scene yet and receives no steps: loaders build
  /// subtrees this way and hand them over with `AddToScene`.
  std::unique_ptr<GameObject> CreateDetachedObject(std::string name);
  GameObject& AddToScene(std::unique_ptr<GameObject> root, Scene& scene);
  GameObject& AddToActiveScene(std::unique_ptr<GameObject> root);

  /// A new copy of a template file's object, or of a live object, under `parent` (or a
  /// root of the active scene); null, with a log line, when the template does not load.
  GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

  /// At the end of the frame.
  void Destroy(GameObject& object) { _lifecycle.Destroy(object); }
  void Destroy(Component& component) { _lifecycle.Destroy(component); }
  /// At once.
  void DestroyImmediate(GameObject& object) { _lifecycle.DestroyImmediate(object); }
  void DestroyImmediate(Component& component) { _lifecycle.DestroyImmediate(component); }
  /// Moves a root object (or the root above it) to the scene that is never unloaded.
  void DontDestroyOnLoad(GameObject& object);
  /// Lets go of what can be made again: the decoded sounds that nothing plays (the kept
  /// rasters of pictures and text already go by their own budget). The work is done at
  /// once; the operation is complete.
  AsyncOperation UnloadUnusedAssets();

  /// The first active object with this name or path, in any loaded scene.
  GameObject* FindObject(std::string_view nameOrPath) const;
  /// Every component of type T on an active object, in scene and hierarchy order.
  template <typename T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    for (std::size_t s = 0; s < _scenes.SceneCount(); ++s) {
      const Scene& scene = _scenes.SceneAt(s);
      for (std::size_t r = 0; r < scene.RootCount(); ++r) scene.Root(r).GetComponentsInChildren(found);
    }
    return found;
  }

  ObjectRegistry& Objects() { return _objects; }
  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  RoutineRunner& Routines() { return _routines; }
  Lifecycle& GetLifecycle() { return _lifecycle; }
  SceneManager& Scenes() { return _scenes; }
  Resources& GetResources() { return _resources; }
  AudioSystem& GetAudio() { return _audio; }
  Platform& GetPlatform() { return *_platform; }
  Input& GetInput() { return _input; }
  Renderer& GetRenderer() { return _renderer; }
  UiSystem& GetUi() { return _ui; }
  EventSystem& GetEventSystem() { return _eventSystem; }
  Physics2D& Physics() { return _physics; }
  Tweens& GetTweens() { return _tweens; }
  FollowCameras& GetFollowCameras() { return _followCameras; }
  const std::filesystem::path& PersistentDataPath() const { return _config.persistentDataPath; }

  bool IsApplicationPaused() const { return _applicationPaused; }

 private:
  void HandleEvents();
  GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent);

  EngineConfig _config;
  ObjectRegistry _objects;
  Time _time;
  RoutineRunner _routines{_time};
  Lifecycle _lifecycle{_routines};
  Resources _resources;
  // Before the scenes, so the sources they hold can still give back their channels.
  AudioSystem _audio;
  Input _input{_resources};
  // Before the scenes, so that colliders leave the world while it still exists.
  Physics2D _physics;
  Tweens _tweens;
  FollowCameras _followCameras;
  std::unique_ptr<Platform> _platform;
  // After the platform, which owns the draw target; before the scenes, whose sprites
  // and labels leave them.
  Renderer _renderer{*_platform, _resources};
  UiSystem _ui{_renderer, _resources, _input};
  EventSystem _eventSystem{_input, _ui};
  SceneManager _scenes;
  std::vector<PlatformEvent> _events;
  std::function<void()> _closeRequestHandler;
  bool _quitRequested = false;
  bool _applicationPaused = false;
  bool _shutDown = false;
};

}  // namespace engine

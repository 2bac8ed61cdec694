#include "engine/core/Engine.h"

#include <type_traits>

#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

Engine::Engine(EngineConfig config, std::unique_ptr<Platform> platform)
    : _config(std::move(config)), _platform(std::move(platform)), _scenes(*this) {
  _resources.SetRoots(_config.contentRoots);
  AudioSystem::RegisterClipKind(_resources);
  AnimatorController::RegisterKind(_resources);
  _audio.Open(_platform->IsHeadless());
}

Engine::~Engine() { Shutdown(); }

// The phases of one frame. Each phase finishes before the next begins; docs/lifecycle.md
// says which steps a component receives in each.
void Engine::RunFrame() {
  // 1. Platform events and this frame's clock, the input state, then the UI's pointer
  // events.
  _time.BeginFrame(_platform->NextFrameSeconds());
  HandleEvents();
  _eventSystem.Process();

  // 2. Fixed steps, as many as scaled time has accumulated, each ending with the physics
  // step and its trigger reports. Behaviours start first, so none sees a fixed step
  // before its `Start`.
  _lifecycle.RunStarts();
  while (_time.TakeFixedStep()) {
    _time.SetInFixedStep(true);
    _lifecycle.RunFixedUpdate();
    _routines.ResumeFixedStep();
    _physics.Step(_time.FixedStepSeconds());
    _time.SetInFixedStep(false);
  }

  // 3. First-frame steps, then the per-frame step.
  _lifecycle.RunStarts();
  _lifecycle.RunUpdate();

  // 4. Routines waiting for a frame, for time or for an operation.
  _routines.ResumeFrame();

  // 5. Late steps, the follow cameras, then the tweens.
  _lifecycle.RunLateUpdate();
  _followCameras.Update(_time);
  _tweens.Update(_time);

  // 6. Rendering: world sprites through the camera in sorting order, then the UI
  // canvases; then the frame is shown.
  _renderer.RenderFrame(_ui);
  _platform->Present();

  // 7. End of frame: routines waiting for it, deferred destroys, finished scene loads.
  _routines.ResumeEndOfFrame();
  _lifecycle.ApplyDeferredDestroys();
  _scenes.FinishPendingOperations();

  // 8. Sound: a pulled (headless) device mixes exactly this frame's duration.
  _audio.Update(_time.UnscaledDeltaTime());
}

void Engine::HandleEvents() {
  _events.clear();
  _platform->PollEvents(_events);
  _input.BeginFrame();
  for (const PlatformEvent& event : _events) {
    _input.Apply(event);
    std::visit(
        [this](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, QuitRequested>) {
            if (_closeRequestHandler) {
              // A copy: the handler may replace itself.
              const std::function<void()> handler = _closeRequestHandler;
              handler();
            } else {
              Quit();
            }
          } else if constexpr (std::is_same_v<T, ApplicationPaused>) {
            if (value.paused == _applicationPaused) return;
            _applicationPaused = value.paused;
            _audio.SetApplicationPaused(value.paused);
            _lifecycle.NotifyApplicationPause(value.paused);
          }
        },
        event);
  }
}

void Engine::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  _lifecycle.NotifyApplicationQuit();
  _scenes.UnloadAll();
  _routines.StopAll();
  _audio.Close();
}

GameObject& Engine::CreateGameObject(std::string name, GameObject* parent) {
  return *Place(CreateDetachedObject(std::move(name)), parent);
}

std::unique_ptr<GameObject> Engine::CreateDetachedObject(std::string name) {
  return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& Engine::AddToScene(std::unique_ptr<GameObject> root, Scene& scene) {
  GameObject& added = *root;
  scene.AddRoot(std::move(root));
  _lifecycle.EnterWorld(added);
  return added;
}

GameObject& Engine::AddToActiveScene(std::unique_ptr<GameObject> root) {
  return AddToScene(std::move(root), _scenes.ActiveScene());
}

GameObject* Engine::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (!object) return nullptr;
  if (parent == nullptr) return &AddToActiveScene(std::move(object));
  GameObject& placed = *object;
  parent->AttachChild(std::move(object));
  _lifecycle.RefreshPlacement(placed);
  return &placed;
}

GameObject* Engine::Instantiate(std::string_view templateName, GameObject* parent) {
  SceneLoader loader(*this);
  auto roots = loader.LoadFile("template", templateName);
  if (!roots) return nullptr;
  if (roots->size() != 1) {
    log::Error("Template '" + std::string(templateName) + "' must hold exactly one object");
    return nullptr;
  }
  return Place(std::move(roots->front()), parent);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  SceneLoader loader(*this);
  return Place(loader.Clone(original), parent);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->Parent() != nullptr) root = root->Parent();
  if (root->GetScene() == nullptr || root->GetScene()->IsPersistent()) return;
  Scene& persistent = _scenes.PersistentScene();
  auto owned = root->GetScene()->RemoveRoot(*root);
  if (owned) persistent.AddRoot(std::move(owned));
}

AsyncOperation Engine::UnloadUnusedAssets() {
  const std::size_t clips = _audio.ReleaseUnusedClips();
  log::Debug("Unused assets released: " + std::to_string(clips) + " decoded sounds");
  return AsyncOperation::Completed(true);
}

GameObject* Engine::FindObject(std::string_view nameOrPath) const {
  const bool isPath = nameOrPath.find('/') != std::string_view::npos;
  struct Search {
    std::string_view name;
    GameObject* operator()(GameObject& object) const {
      if (!object.IsActiveInHierarchy()) return nullptr;
      if (object.Name() == name) return &object;
      for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = (*this)(object.Child(i))) return found;
      }
      return nullptr;
    }
  };
  for (std::size_t s = 0; s < _scenes.SceneCount(); ++s) {
    Scene& scene = _scenes.SceneAt(s);
    if (isPath) {
      GameObject* found = scene.FindObject(nameOrPath);
      if (found != nullptr && found->IsActiveInHierarchy()) return found;
      continue;
    }
    for (std::size_t r = 0; r < scene.RootCount(); ++r) {
      if (GameObject* found = Search{nameOrPath}(scene.Root(r))) return found;
    }
  }
  return nullptr;
}

}  // namespace engine

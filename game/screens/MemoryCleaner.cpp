/*
 * Changes scenes by way of a middle scene, in which unused assets are unloaded before the target
 * loads. StartCleaningProcess stores the request in a static state, unloads the open scenes that
 * are not persistent and loads the middle scene. Start then runs a timer beside the chain of
 * unloading and loading.
 */
#include "game/screens/MemoryCleaner.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinRunningEngine.h"

namespace {

const bool registered = engine::RegisterComponent<MemoryCleaner>("MemoryCleaner");

struct CleanerState {
  bool isTimerCompleted = false;
  bool isOperationsCompleted = false;
  float minimumTimeMiddleScene = 0.0f;
  std::string sceneToLoadAfterProcess;
};

CleanerState& State() {
  static CleanerState state;
  return state;
}

// The last of the two waits to end takes the middle scene away.
void UnloadMiddleSceneWhenBothAreDone(engine::Engine& engine) {
  // With a minimum of 2 seconds and a target loaded after 5, the timer's call at 2 finds one flag
  // unset and the scene goes at 5.
  if (State().isTimerCompleted && State().isOperationsCompleted)
    engine.Scenes().UnloadSceneAsync(MemoryCleaner::SCENE_NAME);
}

}  // namespace

void MemoryCleaner::StartCleaningProcess(std::string sceneToLoadAfterProcess, float minimumTimeMiddleScene) {
  engine::Engine* engine = TavrinRunningEngine("MemoryCleaner: StartCleaningProcess");
  if (engine == nullptr) return;
  // Clears both flags with the new request, since flags left from an earlier run would end this
  // one too soon.
  State() = CleanerState{false, false, minimumTimeMiddleScene, std::move(sceneToLoadAfterProcess)};
  engine::SceneManager& scenes = engine->Scenes();
  // Names are gathered first, so that unloading cannot disturb the walk by index.
  std::vector<std::string> open;
  for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
    engine::Scene& scene = scenes.SceneAt(i);
    if (!scene.IsPersistent()) open.push_back(scene.Name());
  }
  for (const std::string& name : open) scenes.UnloadSceneAsync(name);
  scenes.LoadSceneAsync(SCENE_NAME);
}

void MemoryCleaner::Start() {
  engine::Engine& engine = GetEngine();
  // The callbacks capture the engine and not this, so they do not depend on the component still
  // existing.
  TavrinScheduler::DoAfterGivenTime(State().minimumTimeMiddleScene, [&engine] {
    TavrinLogger::LogDevelopment("MemoryCleaner: OnTimerCompleted!");
    State().isTimerCompleted = true;
    UnloadMiddleSceneWhenBothAreDone(engine);
  });
  TavrinScheduler::DoAfterAsyncOperation(engine.UnloadUnusedAssets(), [&engine] {
    TavrinLogger::LogDevelopment("MemoryCleaner: OnUnusedResourcesUnloaded!");
    TavrinScheduler::DoAfterAsyncOperation(engine.Scenes().LoadSceneAsync(State().sceneToLoadAfterProcess), [&engine] {
      TavrinLogger::LogDevelopment("MemoryCleaner: OnTargetSceneLoaded!");
      State().isOperationsCompleted = true;
      UnloadMiddleSceneWhenBothAreDone(engine);
    });
  });
}

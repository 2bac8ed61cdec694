/*
 * Runs the opening of the game from timers set up once in `Awake`. One timer starts the sound; the
 * other chains into a wait for the scene load, so the handover comes after both the duration and
 * the load are over. The unload is requested before the loading screen is initialized.
 */
#include "game/screens/PreloadController.h"

#include "engine/core/Engine.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinButtonClip.h"
#include "framework/ui/TavrinUISound.h"
#include "game/screens/LoadingController.h"

namespace {

const bool registered = engine::RegisterComponent<PreloadController>("PreloadController");

}  // namespace

void PreloadController::DeclareFields(engine::FieldList<PreloadController>& fields) {
  using T = PreloadController;
  fields.Asset("StartSound", &T::StartSound, "clip")
      .Add("StartSoundDelay", &T::StartSoundDelay)
      .Add("TotalDuration", &T::TotalDuration);
}

void PreloadController::Awake() {
  TavrinLogger::LogDevelopment("PreloadController: Awake!");
  engine::Engine& engine = GetEngine();
  engine.GetInput().SetCursorVisible(false);
  // Loading starts before the timers, so it overlaps the animation. With a duration of 3.2 s, a
  // load of 2 s adds no wait, while one of 5 s puts the handover at about 5 s.
  _loadLevelOperation = engine.Scenes().LoadSceneAsync(LOADING_SCENE_NAME);

  // Without a clip no sound timer is set, and the rest runs the same.
  if (TavrinUISound::Clip sound = TavrinButtonClip::Find(*this, StartSound)) {
    TavrinScheduler::DoAfterGivenTime(StartSoundDelay,
                                      [sound] { TavrinUISound::PlayBackgroundMusic(sound, 1.0f, 1.0f, 0); });
  }
  // The scheduler outlives this scene: the waits hold what they need, not this object.
  TavrinScheduler::DoAfterGivenTime(TotalDuration, [load = _loadLevelOperation, &engine] {
    TavrinLogger::LogDevelopment("PreloadController: OnPreloadAnimationCompleted!");
    TavrinScheduler::DoAfterAsyncOperation(load, [&engine] {
      TavrinLogger::LogDevelopment("PreloadController: DestroyPreloadScene!");
      engine.Scenes().UnloadSceneAsync(SCENE_NAME);
      LoadingController::Initialize();
    });
  });
}

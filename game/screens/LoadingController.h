#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Image;
}

/// The loading screen, in the scene "Loading". It waits hidden until the preload screen
/// calls `Initialize` (or starts at once with `InitializeOnAwake`, which a boot through
/// "Preload" must leave off, or it would load twice). Then it asks the window manager to
/// preload the configured window scenes, fills its bar with the time that has passed
/// (scaled time, over `MinimumLoadingTime`), and once that time is over and the recycler
/// has reported all its assets, unloads itself and opens the initial window.
///
/// If the recycler never reports, the screen stays. The report is remembered for the
/// rest of the run, so a later loading sequence waits for the time only.
class LoadingController final : public engine::Behaviour {
 public:
  static constexpr const char* SCENE_NAME = "Loading";

  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<LoadingController>& fields);

  bool InitializeOnAwake = false;
  float MinimumLoadingTime = 3.0f;
  /// Filled with the time that has passed; may be empty.
  engine::Ref<engine::Image> LoadingBar;

  /// Starts the loading sequence on the live loading controller.
  static void Initialize();
  /// The recycler's `OnAllAssetsLoaded`: remembers the report and stops listening.
  static void OnAllAssetsLoaded();
  /// Whether the recycler has reported all its assets in this run.
  static bool IsRecyclerFinishedLoading();

  static inline engine::Event<> OnLoadingSequenceStarted;
  /// Just before the loading scene unloads.
  static inline engine::Event<> OnLoadingSequenceCompleted;

 protected:
  void Awake() override;

 private:
  engine::Routine LoadingRoutine();
};

#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/scene/ComponentRegistry.h"

/// The first screen of a run, in the scene "Preload": it hides the mouse cursor, loads
/// the scene "Loading" behind its start animation, plays `StartSound` as background
/// music (layer 0) `StartSoundDelay` seconds in, and `TotalDuration` seconds in (scaled
/// time) waits for "Loading" to finish loading, then unloads "Preload" and hands over to
/// the loading screen (`LoadingController::Initialize`).
class PreloadController final : public engine::Behaviour {
 public:
  static constexpr const char* SCENE_NAME = "Preload";
  static constexpr const char* LOADING_SCENE_NAME = "Loading";

  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<PreloadController>& fields);

  /// The sound's asset name; empty for none.
  std::string StartSound;
  float StartSoundDelay = 0.2f;
  float TotalDuration = 3.2f;

 protected:
  void Awake() override;

 private:
  engine::AsyncOperation _loadLevelOperation = engine::AsyncOperation::Completed(false);
};

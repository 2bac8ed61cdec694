#pragma once

#include <string>

#include "engine/core/Behaviour.h"

/// A pass through a near-empty scene that frees memory before a scene is loaded: every
/// open scene is replaced by "MemoryCleaner", which releases the assets nothing uses any
/// more and loads the target scene; it unloads itself once the target is loaded and it
/// has been shown for at least the minimum time, whichever comes last.
///
/// Nothing in the game starts it; it is there for callers between large scenes.
class MemoryCleaner final : public engine::Behaviour {
 public:
  static constexpr const char* SCENE_NAME = "MemoryCleaner";

  using engine::Behaviour::Behaviour;

  /// Unloads every open scene (the ones kept for the whole run stay) and loads
  /// "MemoryCleaner", which then loads `sceneToLoadAfterProcess` additively.
  static void StartCleaningProcess(std::string sceneToLoadAfterProcess, float minimumTimeMiddleScene);

 protected:
  void Start() override;
};

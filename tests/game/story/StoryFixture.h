#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/FrameworkFixture.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/input/TavrinJoystickManager.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinSceneManager.h"
#include "framework/ui/TavrinUISound.h"
#include "game/story/ActManager.h"
#include "game/story/BaseTrigger.h"
#include "game/story/DepthSorter.h"
#include "game/story/GameManager.h"
#include "game/story/InputManager.h"
#include "game/story/TransparencySorter.h"

/// A headless run for the story's managers: the scheduler object (act loads need it),
/// and the story's class-wide state as a new run finds it, before and after the test.
class StoryTest : public FrameworkTest {
 protected:
  explicit StoryTest(double stepSeconds = 1.0 / 64.0) : FrameworkTest(stepSeconds) {
    ResetStory();
    engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>();
    // The texts load now that the scheduler object makes this engine the running one;
    // what the framework said while it came up without one is no part of the test.
    TavrinLocalizationManager::SetCurrentLanguage("English");
    log.Clear();
  }

  ~StoryTest() override {
    // The class-wide state holds handles into this engine: it goes with the engine.
    engine.Shutdown();
    ResetStory();
  }

  static void ResetStory() {
    TavrinSceneManager::Reset();
    TavrinLocalizationManager::Reset();
    GameManager::Reset();
    ActManager::Reset();
    InputManager::Reset();
    BaseTrigger::Reset();
    DepthSorter::Reset();
    TransparencySorter::Reset();
    TavrinJoystickManager::Reset();
    TavrinUISound::Reset();
  }

  /// Runs frames until the act is the one showing; false after 300 frames.
  bool RunUntilShowing(Acts act) {
    for (int frame = 0; frame < 300; ++frame) {
      if (ActManager::CurrentAct() == act && !ActManager::IsLoading(act) && ActManager::CurrentActObject() != nullptr) {
        return true;
      }
      engine.RunFrame();
    }
    return false;
  }

};

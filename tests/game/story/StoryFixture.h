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
#include "framework/ui/TavrinUISound.h"
#include "game/story/ActManager.h"
#include "game/story/BaseTrigger.h"
#include "game/story/DepthSorter.h"
#include "game/story/GameManager.h"
#include "game/story/InputManager.h"

/// A headless run for the story's managers: the scheduler object (act loads need it),
/// the story's class-wide state as a new run finds it, before and after the test, and
/// the log lines counted by their text.
class StoryTest : public FrameworkTest {
 protected:
  /// Every line logged while the test runs.
  struct Lines {
    Lines() : id(engine::log::AddObserver([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~Lines() { engine::log::RemoveObserver(id); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    std::size_t CountContaining(std::string_view text) const {
      std::size_t count = 0;
      for (const std::string& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
      return count;
    }

    std::vector<std::string> lines;
    engine::log::ObserverId id;
  };

  StoryTest() {
    ResetStory();
    engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>();
  }

  ~StoryTest() override {
    // The class-wide state holds handles into this engine: it goes with the engine.
    engine.Shutdown();
    ResetStory();
  }

  static void ResetStory() {
    GameManager::Reset();
    ActManager::Reset();
    InputManager::Reset();
    BaseTrigger::Reset();
    DepthSorter::Reset();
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

  Lines log;
};

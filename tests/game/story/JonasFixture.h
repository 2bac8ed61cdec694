#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformEvent.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/input/TavrinJoystickManager.h"
#include "framework/ui/TavrinUISound.h"
#include "game/story/ActManager.h"
#include "game/story/BaseTrigger.h"
#include "game/story/DepthSorter.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"
#include "tests/game/story/StoryFixture.h"
#include "tests/game/story/StoryZoneJournal.h"

/// A headless run for the story's pieces: frames of 1/50 s (one physics step each, on
/// average), the scheduler object (the class-wide services work on its engine), and the
/// story's class-wide state as a new run finds it, before and after the test. The
/// husband comes from the suite's own template "Husband": a circle of radius 14, speed
/// (100, 50), so one frame at full input walks 2 units across or 1 up.
class JonasTest : public StoryTest {
 protected:
  static constexpr double FRAME_SECONDS = 1.0 / 50.0;
  static constexpr float STEP_X = 2.0f;
  static constexpr float STEP_Y = 1.0f;

  JonasTest() : StoryTest(FRAME_SECONDS) { StoryZoneJournal::Entries().clear(); }
  ~JonasTest() override { StoryZoneJournal::Entries().clear(); }

  /// What the journal zones were told since the last call.
  static std::vector<std::string> TakeJournal() { return std::exchange(StoryZoneJournal::Entries(), {}); }

  /// How many log lines contain the text.
  long LogCount(std::string_view text) const { return static_cast<long>(log.CountContaining(text)); }

  /// A fixture scene of tests/game/data/scenes, past its first frame.
  void LoadScene(const std::string& name) {
    ASSERT_NE(engine.Scenes().LoadScene(name), nullptr) << name;
    engine.RunFrame();
  }

  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = engine.FindObject(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  template <typename T>
  T& Find(const std::string& path) {
    T* component = Find(path).GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }

  /// The husband from the template, standing at `at`, after a frame in which the zones
  /// there have reported him.
  Husband& SpawnHusband(engine::Vector2 at) {
    engine::GameObject* object = engine.Instantiate("Husband");
    EXPECT_NE(object, nullptr);
    object->GetTransform().SetPosition({at.x, at.y, 0.0f});
    Settle();
    return *object->GetComponent<Husband>();
  }

  /// Moves him by his transform, as a spawn point does, and lets the physics report.
  void Teleport(Husband& husband, engine::Vector2 to) {
    husband.GetTransform().SetPosition({to.x, to.y, 0.0f});
    Settle();
  }

  /// Two frames: at least one physics step, whatever the step's rounding.
  void Settle() { RunFrames(2); }

  /// One frame of the game as its root runs it: the engine's frame, then the game input.
  void GameFrame() {
    engine.RunFrame();
    InputManager::Update();
  }

  /// Presses "Talk" (the space key) in one frame of the game and lets go in the next.
  void PressTalk() {
    SetKey(engine::Key::Space, true);
    GameFrame();
    SetKey(engine::Key::Space, false);
    GameFrame();
  }

  void SetKey(engine::Key key, bool down) { engine.GetPlatform().Inject(engine::KeyChanged{key, down}); }

  engine::Vector2 Position(const Husband& husband) const { return husband.GetTransform().Position().XY(); }
};

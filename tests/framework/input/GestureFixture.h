#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/platform/PlatformEvent.h"
#include "framework/core/FrameworkFixture.h"
#include "framework/core/TavrinScheduler.h"

/// A headless run with the scheduler object (the framework's services work on its
/// engine) and fingers played through the platform, one frame per call.
class GestureTest : public FrameworkTest {
 protected:
  GestureTest() { engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>(); }

  /// Queues a finger change for the next frame.
  void Inject(std::int64_t finger, engine::Vector2 at, engine::TouchPhase phase) {
    engine.GetPlatform().Inject(engine::TouchChanged{finger, at, phase});
  }
  void Down(std::int64_t finger, engine::Vector2 at) { Step(finger, at, engine::TouchPhase::Began); }
  void Move(std::int64_t finger, engine::Vector2 at) { Step(finger, at, engine::TouchPhase::Moved); }
  void Up(std::int64_t finger, engine::Vector2 at) { Step(finger, at, engine::TouchPhase::Ended); }

 private:
  void Step(std::int64_t finger, engine::Vector2 at, engine::TouchPhase phase) {
    Inject(finger, at, phase);
    engine.RunFrame();
  }
};

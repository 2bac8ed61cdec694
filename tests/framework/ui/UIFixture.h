#pragma once

#include <filesystem>

#include "engine/core/GameObject.h"
#include "framework/core/FrameworkFixture.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinSceneManager.h"
#include "framework/ui/TavrinUISound.h"

/// A framework test with the UI tests' own content first (tests/framework/ui/data), the
/// scheduler object in place, and the window manager and interface sound as a new run
/// finds them.
class UITest : public FrameworkTest {
 protected:
  explicit UITest(double stepSeconds = 1.0 / 64.0) : FrameworkTest(stepSeconds) {
    auto roots = engine.GetResources().Roots();
    roots.insert(roots.begin(), std::filesystem::path(__FILE__).parent_path() / "data");
    engine.GetResources().SetRoots(roots);
    engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>();
    TavrinSceneManager::Reset();
    TavrinUISound::Reset();
  }

  std::uint64_t Frame() const { return engine.GetTime().FrameCount(); }
};

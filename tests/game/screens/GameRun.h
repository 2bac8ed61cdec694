#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/UiFrame.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/LogCapture.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TempFolder.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinSceneManager.h"
#include "framework/ui/TavrinUISound.h"
#include "game/screens/MainMenuController.h"
#include "game/story/ActManager.h"
#include "game/story/BaseTrigger.h"
#include "game/story/DepthSorter.h"
#include "game/story/GameManager.h"
#include "game/story/InputManager.h"
#include "game/story/TransparencySorter.h"

/// Headless runs of the real game in this process, from its first scene, with the
/// game's content and sounds. The data folder outlives a run, so a test can start the
/// game again on what the last run left; each run finds the class-wide state as a new
/// run of the program does.
class GameRun : public testing::Test {
 protected:
  static constexpr double STEP_SECONDS = 1.0 / 60.0;

  ~GameRun() override { Stop(); }

  void Start(const std::string& firstScene = "Preload") {
    Stop();
    TavrinSceneManager::Reset();
    TavrinUISound::Reset();
    TavrinLocalizationManager::Reset();
    MainMenuController::Reset();
    ResetStory();
    GamePlatform::OverrideCurrentPlatform(platform);
    engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{data.Path(), {LUMENHOLD_CONTENT_DIR, LUMENHOLD_GENERATED_DIR}},
        std::make_unique<engine::HeadlessPlatform>(STEP_SECONDS));
    if (!recording.empty()) {
      ASSERT_TRUE(engine->GetAudio().StartRecording(recording));
    }
    ASSERT_NE(engine->Scenes().LoadScene(firstScene), nullptr);
  }

  void Stop() {
    if (!engine) return;
    engine->Shutdown();
    if (engine->GetAudio().IsRecording()) engine->GetAudio().StopRecording();
    engine.reset();
    // The story keeps references into the engine that is gone.
    ResetStory();
    TavrinLogger::StartConsoleLogging(LogLevels::Disabled);
    TavrinLogger::StartFileLogging(LogLevels::Disabled, "");
    engine::log::SetSink({});
  }

  static void ResetStory() {
    ActManager::Reset();
    GameManager::Reset();
    InputManager::Reset();
    BaseTrigger::Reset();
    DepthSorter::Reset();
    TransparencySorter::Reset();
  }

  /// Simulated seconds since the run began (the game's time scale stays 1 here).
  double Now() const { return engine->GetTime().RealTimeSinceStart(); }

  void RunFrames(int count) {
    for (int i = 0; i < count && !engine->IsQuitRequested(); ++i) engine->RunFrame();
  }
  void RunSeconds(double seconds) {
    const double until = Now() + seconds;
    while (Now() + 1e-9 < until && !engine->IsQuitRequested()) engine->RunFrame();
  }
  /// Runs frames until `done` holds; false when `seconds` pass first.
  bool RunUntil(const std::function<bool()>& done, double seconds = 15.0) {
    const double until = Now() + seconds;
    while (!done()) {
      if (Now() >= until || engine->IsQuitRequested()) return done();
      engine->RunFrame();
    }
    return true;
  }
  bool RunToMainMenu() {
    return RunUntil([] { return TavrinSceneManager::ActiveWindow() == TavrinWindows::MainMenu; });
  }

  /// The active object of that name or path; fails the test without one.
  engine::GameObject& Find(const std::string& name) {
    engine::GameObject* object = engine->FindObject(name);
    if (object == nullptr) ADD_FAILURE() << "no active object " << name;
    return object != nullptr ? *object : engine->CreateGameObject("missing " + name);
  }

  /// Presses the mouse on the centre of the object and lets it go, as a player would.
  void Click(const std::string& name) {
    const engine::Vector2 screen = engine::ScreenCentreOf(Find(name));
    engine->GetPlatform().Inject(engine::MouseMoved{screen});
    engine->GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, true, screen});
    RunFrames(1);
    engine->GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, false, screen});
    RunFrames(2);
  }
  void Key(engine::Key key) {
    engine->GetPlatform().Inject(engine::KeyChanged{key, true});
    RunFrames(1);
    engine->GetPlatform().Inject(engine::KeyChanged{key, false});
    RunFrames(1);
  }

  TempFolder data;
  LogCapture log;
  /// The platform the next run plays (the real one unless a test says otherwise).
  Platform platform = Platform::Unknown;
  /// Where the next run records what it plays; empty for no recording.
  std::filesystem::path recording;
  std::unique_ptr<engine::Engine> engine;
};

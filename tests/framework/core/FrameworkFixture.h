/*
 * Gives each test its own engine on an empty data folder and resets the static settings, levels,
 * language and platform that would otherwise carry over from the test before. The constructor puts
 * that state in place once the engine exists, and the destructor shuts the engine down before it
 * silences the loggers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/LogCapture.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinCurrentLanguage.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinPaths.h"
#include "framework/core/TempFolder.h"
#include "framework/core/UserData.h"

/// A headless engine with a fresh persistent data folder and the game's content, and the
/// framework's class-wide state as a new run finds it.
class FrameworkTest : public testing::Test {
 protected:
  // The default step of 1/64 second is exact in binary, so 64 frames add up to one second without
  // rounding.
  explicit FrameworkTest(double stepSeconds = 1.0 / 64.0)
      : engine(engine::EngineConfig{data.Path(), {LUMENHOLD_TEST_DATA_DIR, LUMENHOLD_CONTENT_DIR}},
               std::make_unique<engine::HeadlessPlatform>(stepSeconds)) {
    TavrinPaths::SetPersistentDataPath(data.Path());
    Tavrin::SetSettings(TavrinSettings());
    Tavrin::SetMusicLevel(0);
    Tavrin::SetSoundLevel(0);
    TavrinCurrentLanguage::Set("English");
    UserData::SetVersion(std::nullopt);
    GamePlatform::OverrideCurrentPlatform(Platform::Unknown);
  }

  ~FrameworkTest() override {
    engine.Shutdown();
    TavrinLogger::StartConsoleLogging(LogLevels::Disabled);
    TavrinLogger::StartFileLogging(LogLevels::Disabled, "");
    engine::log::SetSink({});
  }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }

  // Declared before `engine`, whose configuration reads its path; being destroyed after it, the
  // folder outlasts the engine.
  TempFolder data;
  LogCapture log;
  engine::Engine engine;
};

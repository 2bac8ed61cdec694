#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"

namespace engine::testing {

/// Collects log lines for tests of error paths.
class LogCapture {
 public:
  LogCapture() : _id(log::AddObserver([this](std::string_view line) { lines.emplace_back(line); })) {
    log::SetSink([](log::Severity, std::string_view) {});
  }
  ~LogCapture() {
    log::RemoveObserver(_id);
    log::SetSink({});
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::size_t CountContaining(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& line : lines) count += line.find(text) != std::string::npos;
    return count;
  }

  std::vector<std::string> lines;

 private:
  log::ObserverId _id;
};

/// A headless engine stepping 10 ms per frame, with the project's content and the test
/// data folder as content roots.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest()
      : engine(EngineConfig{std::filesystem::temp_directory_path(),
                            {LUMENHOLD_TEST_DATA_DIR, LUMENHOLD_CONTENT_DIR}},
               std::make_unique<HeadlessPlatform>(0.01)) {}

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
  }

  LogCapture logCapture;
  Engine engine;
};

}  // namespace engine::testing

/*
 * Replaces the engine's log sink with one that filters by a severity fixed at installation.
 */
#include "app/ConsoleLog.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace app {

namespace {

// Names not matched here, the empty one included, fall through to Warning.
engine::log::Severity LowestShown(const std::string& level) {
  using engine::log::Severity;
  if (level == "Disabled" || level == "Error") return Severity::Error;
  if (level == "Information") return Severity::Info;
  if (level == "Debug" || level == "Development") return Severity::Debug;
  return Severity::Warning;
}

}  // namespace

void InstallConsoleLog(const std::string& level) {
  if (level == "Disabled") {
    engine::log::SetSink([](engine::log::Severity, std::string_view) {});
    return;
  }
  const engine::log::Severity lowest = LowestShown(level);
  engine::log::SetSink([lowest](engine::log::Severity severity, std::string_view message) {
    // Higher values are less severe: with Warning as the limit, Info and Debug lines are dropped.
    if (severity > lowest) return;
    // Indexed by severity, so the order must follow the enum.
    static constexpr const char* NAMES[] = {"Error", "Warning", "Information", "Debug"};
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "[%s]: %.*s\n", NAMES[static_cast<int>(severity)], static_cast<int>(message.size()), message.data());
  });
}

}  // namespace app

#pragma once

#include <string>

namespace app {

/// Shows the engine's lines on stderr down to `level` (a log level name, or empty for
/// errors and warnings) until a logger of the game takes over the sink.
void InstallConsoleLog(const std::string& level);

}  // namespace app

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// What the command line asked for.
struct Options {
  std::filesystem::path dataDir;
  bool headless = false;
  double stepSeconds = 1.0 / 60.0;
  std::filesystem::path script;
  std::filesystem::path screenshots;
  std::filesystem::path recordAudio;
  std::string platform;
  std::string logConsole;
  std::optional<double> maxTimeSeconds;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string scene;
  /// A content folder searched before the game's own, so its assets add to or replace
  /// the game's (end-to-end fixtures).
  std::filesystem::path content;
};

/// Parses the arguments; on a usage error prints one line to stderr and gives the exit
/// code (2), or 0 after printing help.
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
};
ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace app

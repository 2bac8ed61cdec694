/*
 * Turns the process arguments into an Options value, or into an exit code with no options. CLI11
 * writes most values straight into a local Options through references. The window size and the
 * time limit go through plain locals first, because one must be split and the other must stay
 * unset when absent. The level check and the later respelling use the same name list, so callers
 * get either an empty level or an exact name.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

#include "framework/core/LogLevels.h"

namespace app {

namespace {

// The framework's level names, as settings files spell them.
std::vector<std::string> LogLevelNames() {
  std::vector<std::string> names;
  // Both ends are included, so this relies on Disabled having the lowest value and Development the
  // highest, with no gaps between them.
  for (int level = static_cast<int>(LogLevels::Disabled); level <= static_cast<int>(LogLevels::Development); ++level) {
    names.emplace_back(LogLevelName(static_cast<LogLevels>(level)));
  }
  return names;
}

}  // namespace

ParseResult ParseCommandLine(int argc, char** argv) {
  Options options;
  std::string window;
  double maxTime = 0.0;
  CLI::App cli{"Lumenhold: a short story about one night in a house of nine rooms."};
  cli.add_option("--data-dir", options.dataDir, "Folder for settings, saves and the log");
  cli.add_flag("--headless", options.headless, "No window and no audio device; time advances by --step per frame");
  cli.add_option("--step", options.stepSeconds, "Seconds per frame when headless")->check(CLI::PositiveNumber);
  cli.add_option("--script", options.script, "Play a script of commands, then quit")->check(CLI::ExistingFile);
  cli.add_option("--screenshots", options.screenshots, "Folder for the script's screenshots");
  cli.add_option("--record-audio", options.recordAudio, "Write what the player hears to this WAV file");
  cli.add_option("--platform", options.platform, "Behave as the build for this platform (android, ios, ...)");
  auto* levels = cli.add_option("--log-console", options.logConsole, "Lowest level shown on the console");
  levels->check(CLI::IsMember(LogLevelNames(), CLI::ignore_case));
  cli.add_option("--max-time", maxTime, "End the run as failed after this many simulated seconds")->check(CLI::PositiveNumber);
  // A CLI11 check returns an empty string to accept. Each side needs two to five digits without a
  // leading zero: "1280x720" passes, "9x720" does not. The five-digit limit also keeps std::stoi
  // below from overflowing.
  cli.add_option("--window", window, "Window size as WIDTHxHEIGHT")->check([](const std::string& text) {
    return std::regex_match(text, std::regex("[1-9][0-9]{1,4}x[1-9][0-9]{1,4}")) ? std::string() : std::string("expected WIDTHxHEIGHT");
  });
  cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
  cli.add_option("--scene", options.scene, "Open this scene directly instead of the boot scene");
  cli.add_option("--content", options.content,
                 "A content folder searched before the game's own (adds or replaces assets)")
      ->check(CLI::ExistingDirectory);
  // CallForHelp is itself a ParseError, so its handler must come first; otherwise --help would end
  // as a usage error with code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "lumenhold: %s (see --help)\n", error.what());
    return {std::nullopt, 2};
  }
  if (!window.empty()) {
    // For "1280x720" the x is at index 4, which gives 1280 before it and 720 after it.
    const auto x = window.find('x');
    options.windowWidth = std::stoi(window.substr(0, x));
    options.windowHeight = std::stoi(window.substr(x + 1));
  }
  // Copied only when the option was given, so that no limit stays distinct from a limit of 0.
  if (cli.count("--max-time") > 0) options.maxTimeSeconds = maxTime;
  if (!options.logConsole.empty()) {
    for (const std::string& level : LogLevelNames()) {
      // The check accepts any case, but InstallConsoleLog compares names exactly, so "debug"
      // becomes "Debug" here.
      if (CLI::detail::to_lower(options.logConsole) == CLI::detail::to_lower(level)) options.logConsole = level;
    }
  }
  return {options, 0};
}

}  // namespace app

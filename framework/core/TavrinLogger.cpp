/*
 * Stamps messages with time and level and sends them to the console and a log file, each behind
 * its own threshold. Framework lines enter through Log, which tells the engine's observers before
 * emitting; engine lines enter through the installed sink and are only emitted. Thresholds, file
 * name and failure flag sit in one shared state that is read afresh for each line, so a change
 * applies from the next line on.
 */
#include "framework/core/TavrinLogger.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <utility>

#include "engine/core/Log.h"
#include "framework/core/TavrinConsole.h"
#include "framework/core/TavrinPaths.h"

namespace {

struct LoggerState {
  LogLevels console = LogLevels::Disabled;
  LogLevels file = LogLevels::Disabled;
  std::string fileName;
  // A file that failed once is reported once; naming another file reports again.
  bool fileFailureReported = false;
};

// Created on first use, so logging also works while other files' static objects are still being
// initialized.
LoggerState& State() {
  static LoggerState state;
  return state;
}

void AppendToFile(std::string_view line) {
  LoggerState& state = State();
  bool written = false;
  // An empty name counts as a failed write, so it too is reported once.
  if (!state.fileName.empty()) {
    // Text mode, so the line ends with the platform's own terminator.
    std::ofstream file(TavrinLogger::LogFilePath(), std::ios::app);
    file << line << '\n';
    // The line may sit in the stream's buffer until close, so a full disk may show only after it.
    // A failed open leaves the stream in the failed state as well.
    file.close();
    written = !file.fail();
  }
  if (!written && !state.fileFailureReported) {
    state.fileFailureReported = true;
    // Goes straight to standard error, since a report through the logger would come back to this
    // function.
    std::fprintf(stderr, "TavrinLogger: cannot append to the log file '%s'; file lines are dropped\n",
                 TavrinLogger::LogFilePath().string().c_str());
  }
}

// Shows and writes a line whose observers were told already.
void Emit(LogLevels level, std::string_view line) {
  const LoggerState& state = State();
  if (state.console >= level) {
    const auto channel = level == LogLevels::Error     ? TavrinConsole::Channel::Error
                         : level == LogLevels::Warning ? TavrinConsole::Channel::Warning
                                                       : TavrinConsole::Channel::Log;
    TavrinConsole::Show(channel, line);
  }
  if (state.file >= level) AppendToFile(line);
}

LogLevels EngineLevel(engine::log::Severity severity) {
  switch (severity) {
    case engine::log::Severity::Error:
      return LogLevels::Error;
    case engine::log::Severity::Warning:
      return LogLevels::Warning;
    case engine::log::Severity::Info:
      return LogLevels::Information;
    case engine::log::Severity::Debug:
      break;
  }
  return LogLevels::Debug;
}

}  // namespace

std::string TavrinLogger::FormatLine(LogLevels level, std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The clock text takes 10 characters and a terminator, as in [09:05:07] for five past nine and
  // seven seconds.
  char clock[16];
  std::snprintf(clock, sizeof clock, "[%02d:%02d:%02d]", local.tm_hour, local.tm_min, local.tm_sec);
  std::string line(clock);
  line += '[';
  line += LogLevelName(level);
  line += "]: ";
  line += message;
  return line;
}

void TavrinLogger::Log(LogLevels level, std::string_view message) {
  const std::string line = FormatLine(level, message);
  engine::log::Publish(line);
  Emit(level, line);
}

void TavrinLogger::StartConsoleLogging(LogLevels minimumLogLevel) { State().console = minimumLogLevel; }

void TavrinLogger::StartFileLogging(LogLevels minimumLogLevel, std::string fileName) {
  SetLogFileName(std::move(fileName));
  State().file = minimumLogLevel;
}

LogLevels TavrinLogger::MinConsoleLogLevel() { return State().console; }

void TavrinLogger::SetMinConsoleLogLevel(LogLevels level) { State().console = level; }

LogLevels TavrinLogger::MinFileLogLevel() { return State().file; }

void TavrinLogger::SetMinFileLogLevel(LogLevels level) { State().file = level; }

// The reference is to the live setting, so its text changes with the next SetLogFileName.
const std::string& TavrinLogger::LogFileName() { return State().fileName; }

void TavrinLogger::SetLogFileName(std::string fileName) {
  State().fileName = std::move(fileName);
  State().fileFailureReported = false;
}

std::filesystem::path TavrinLogger::LogFilePath() { return TavrinPaths::InPersistentData(State().fileName); }

void TavrinLogger::InstallAsEngineSink() {
  engine::log::SetSink([](engine::log::Severity severity, std::string_view message) {
    const LogLevels level = EngineLevel(severity);
    // Calls Emit rather than Log, which would publish the engine's line to the observers a second
    // time.
    Emit(level, FormatLine(level, message));
  });
}

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/core/LogLevels.h"
#include "framework/core/TavrinFormat.h"

/// The framework's logger. Every line reads "[HH:mm:ss][Level]: message" (local time);
/// it goes to the console when its level is at most the console threshold and is
/// appended to the log file when it is at most the file threshold. Both thresholds start
/// at `Disabled`, so lines logged before the framework root configures them are lost.
/// Every line is told to the engine's log observers, shown or not.
///
/// Main thread only. Each file line is a separate open, append and close; a file that
/// cannot be written costs one line on standard error, and the logging call goes on.
class TavrinLogger {
 public:
  static void Log(LogLevels level, std::string_view message);

  // One wrapper per level. The forms with arguments fill a composite format first
  // ("Value {0} of {1}"); a malformed format is logged as it stands.
  static void LogError(std::string_view message) { Log(LogLevels::Error, message); }
  static void LogOperation(std::string_view message) { Log(LogLevels::Operation, message); }
  static void LogWarning(std::string_view message) { Log(LogLevels::Warning, message); }
  static void LogInformation(std::string_view message) { Log(LogLevels::Information, message); }
  static void LogDebug(std::string_view message) { Log(LogLevels::Debug, message); }
  static void LogDevelopment(std::string_view message) { Log(LogLevels::Development, message); }

  template <typename... Args>
  static void LogError(std::string_view format, const Args&... args) {
    LogFormatted(LogLevels::Error, format, args...);
  }
  template <typename... Args>
  static void LogOperation(std::string_view format, const Args&... args) {
    LogFormatted(LogLevels::Operation, format, args...);
  }
  template <typename... Args>
  static void LogWarning(std::string_view format, const Args&... args) {
    LogFormatted(LogLevels::Warning, format, args...);
  }
  template <typename... Args>
  static void LogInformation(std::string_view format, const Args&... args) {
    LogFormatted(LogLevels::Information, format, args...);
  }
  template <typename... Args>
  static void LogDebug(std::string_view format, const Args&... args) {
    LogFormatted(LogLevels::Debug, format, args...);
  }
  template <typename... Args>
  static void LogDevelopment(std::string_view format, const Args&... args) {
    LogFormatted(LogLevels::Development, format, args...);
  }

  /// Sets the console threshold.
  static void StartConsoleLogging(LogLevels minimumLogLevel);
  /// Sets the log file and the file threshold. Nothing is opened yet; a relative name is
  /// resolved against the persistent data folder when a line is written.
  static void StartFileLogging(LogLevels minimumLogLevel, std::string fileName);

  static LogLevels MinConsoleLogLevel();
  static void SetMinConsoleLogLevel(LogLevels level);
  static LogLevels MinFileLogLevel();
  static void SetMinFileLogLevel(LogLevels level);
  static const std::string& LogFileName();
  static void SetLogFileName(std::string fileName);
  /// Where file lines go: `LogFileName`, a relative one inside the persistent data folder.
  static std::filesystem::path LogFilePath();

  /// Routes the engine's own lines through this logger: engine errors, warnings, info and
  /// debug lines count as `Error`, `Warning`, `Information` and `Debug`.
  static void InstallAsEngineSink();

  /// The line as it is shown and written, at the current local time.
  static std::string FormatLine(LogLevels level, std::string_view message);

 private:
  template <typename... Args>
  static void LogFormatted(LogLevels level, std::string_view format, const Args&... args) {
    const auto message = TavrinFormat::TryFormat(format, args...);
    Log(level, message ? std::string_view(*message) : format);
  }
};

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// How much a log line matters, from least to most verbose. A threshold shows every line
/// whose level is less than or equal to it: `Warning` shows errors, operations and
/// warnings; `Disabled` shows nothing.
enum class LogLevels : std::int32_t {
  Disabled = 0,
  Error = 1,
  Operation = 2,
  Warning = 3,
  Information = 4,
  Debug = 5,
  Development = 6,
};

/// The member name of the level ("Warning"), as log lines and settings files spell it.
std::string_view LogLevelName(LogLevels level);

/// The level of a member name, compared exactly; none for any other text.
std::optional<LogLevels> LogLevelFromName(std::string_view name);

#include "framework/core/LogLevels.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<LogLevels, std::string_view>, 7> LEVEL_NAMES{{
    {LogLevels::Disabled, "Disabled"},
    {LogLevels::Error, "Error"},
    {LogLevels::Operation, "Operation"},
    {LogLevels::Warning, "Warning"},
    {LogLevels::Information, "Information"},
    {LogLevels::Debug, "Debug"},
    {LogLevels::Development, "Development"},
}};

}  // namespace

std::string_view LogLevelName(LogLevels level) {
  for (const auto& [member, name] : LEVEL_NAMES) {
    if (member == level) return name;
  }
  // Only a value cast from an out-of-range integer gets here; it has no member name.
  return "Unknown";
}

std::optional<LogLevels> LogLevelFromName(std::string_view name) {
  for (const auto& [member, memberName] : LEVEL_NAMES) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

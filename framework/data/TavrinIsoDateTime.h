#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

/// Dates and times as the save files write them: ISO 8601 in local time with the local
/// UTC offset, "2024-05-01T12:30:15.1234567+02:00". The seconds carry up to seven digits
/// of fraction (100-nanosecond ticks), trailing zeros left out, the point too when none
/// is left.
class TavrinIsoDateTime {
 public:
  /// The time in that form, its fraction cut to whole ticks.
  static std::string ToText(std::chrono::system_clock::time_point time);
  /// A time written in that form, with any offset or "Z" for UTC. None when the text is
  /// not in the form or names no real date and time.
  static std::optional<std::chrono::system_clock::time_point> FromText(std::string_view text);
};

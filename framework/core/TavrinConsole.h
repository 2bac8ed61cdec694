#pragma once

#include <string_view>

/// The program's console: an ordinary, a warning and an error channel (standard output
/// for the first, standard error for the others). Lines written here are not filtered by
/// the logger's thresholds.
class TavrinConsole {
 public:
  enum class Channel { Log, Warning, Error };

  /// Tells the engine's log observers about the line, then shows it.
  static void Write(Channel channel, std::string_view line);
  static void Error(std::string_view line) { Write(Channel::Error, line); }

  /// Shows the line without telling the observers, for a line they already heard of.
  static void Show(Channel channel, std::string_view line);
};

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

/// Collects every line published to the engine's log observers while it lives.
class LogCapture {
 public:
  LogCapture()
      : _id(engine::log::AddObserver([this](std::string_view line) { _lines.emplace_back(line); })) {}
  ~LogCapture() { engine::log::RemoveObserver(_id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return _lines; }
  void Clear() { _lines.clear(); }

  /// How many lines contain the text.
  std::size_t CountContaining(std::string_view text) const {
    std::size_t count = 0;
    for (const auto& line : _lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  /// Whether some line contains the text.
  bool Contains(std::string_view text) const {
    for (const auto& line : _lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> _lines;
  engine::log::ObserverId _id;
};

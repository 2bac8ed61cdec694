#pragma once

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

#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace app {

/// Remembers which of the texts it was asked about have appeared in a log line since
/// the run began. It keeps only one flag per text, so long runs stay small.
class LogWatch {
 public:
  LogWatch();
  ~LogWatch();
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

  /// Starts watching for `text`; returns its index for `Seen`.
  std::size_t Watch(std::string text);
  bool Seen(std::size_t index) const { return _watched[index].seen; }

 private:
  struct Watched {
    std::string text;
    bool seen = false;
  };
  std::vector<Watched> _watched;
  engine::log::ObserverId _observer;
};

}  // namespace app

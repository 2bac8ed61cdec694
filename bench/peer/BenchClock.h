#pragma once

#include <chrono>

namespace peer {

/// Microseconds since the program began (since `Start`), as the peer prints its ticks.
class BenchClock {
 public:
  void Start() { _start = std::chrono::steady_clock::now(); }
  long long Microseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace peer

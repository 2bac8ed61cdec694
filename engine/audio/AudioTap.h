#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// A lock-free ring of samples from the audio thread to the main thread: the mixer
/// writes what it played, the main thread drains it into a recording. The ring is sized
/// when made (on the main thread); writing never allocates. If the main thread falls so
/// far behind that the ring is full, the newest samples are dropped and counted.
class AudioTap {
 public:
  explicit AudioTap(std::size_t capacitySamples);

  /// Audio thread.
  void Write(const float* samples, std::size_t count);
  /// Main thread: moves everything written so far into `out` (appending).
  void Drain(std::vector<float>& out);
  /// Samples lost because the ring was full.
  uint64_t Dropped() const { return _dropped.load(std::memory_order_relaxed); }

 private:
  std::vector<float> _ring;
  std::atomic<std::size_t> _head{0};
  std::atomic<std::size_t> _tail{0};
  std::atomic<uint64_t> _dropped{0};
};

}  // namespace engine

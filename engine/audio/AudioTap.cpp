/*
 * Passes samples from a writing thread to a reading one through two running counters. A counter
 * modulo the ring size gives the slot, and tail minus head is the number of samples waiting.
 */
#include "engine/audio/AudioTap.h"

namespace engine {

AudioTap::AudioTap(std::size_t capacitySamples) : _ring(capacitySamples > 0 ? capacitySamples : 1) {}

void AudioTap::Write(const float* samples, std::size_t count) {
  const std::size_t tail = _tail.load(std::memory_order_relaxed);
  const std::size_t used = tail - _head.load(std::memory_order_acquire);
  const std::size_t room = _ring.size() - used;
  const std::size_t taken = count < room ? count : room;
  for (std::size_t i = 0; i < taken; ++i) {
    _ring[(tail + i) % _ring.size()] = samples[i];
  }
  // Stored after the copy with release order, so a reader that acquires this tail also sees the
  // samples below it.
  _tail.store(tail + taken, std::memory_order_release);
  if (taken < count) _dropped.fetch_add(count - taken, std::memory_order_relaxed);
}

void AudioTap::Drain(std::vector<float>& out) {
  const std::size_t head = _head.load(std::memory_order_relaxed);
  const std::size_t tail = _tail.load(std::memory_order_acquire);
  for (std::size_t i = head; i < tail; ++i) {
    out.push_back(_ring[i % _ring.size()]);
  }
  _head.store(tail, std::memory_order_release);
}

}  // namespace engine

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace engine {

/// Bounded lock-free queue for exactly one producer thread and one consumer thread.
/// Neither side ever blocks or allocates; Push fails when the queue is full and Pop
/// when it is empty. Items come out in the order they went in.
template <typename T, std::size_t CAPACITY>
class SpscQueue {
  static_assert((CAPACITY & (CAPACITY - 1)) == 0, "capacity must be a power of two");

 public:
  /// Producer side. False when full; the item is not taken.
  bool Push(const T& item) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) == CAPACITY) return false;
    _items[tail & (CAPACITY - 1)] = item;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }

  /// Consumer side.
  std::optional<T> Pop() {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return std::nullopt;
    T item = _items[head & (CAPACITY - 1)];
    _head.store(head + 1, std::memory_order_release);
    return item;
  }

  static constexpr std::size_t Capacity() { return CAPACITY; }

 private:
  std::array<T, CAPACITY> _items{};
  // Apart, so the two threads do not share a cache line.
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
};

/// Publishes a value from one thread to another without locks: the writer fills the
/// back copy and swaps it in, the reader takes the newest complete copy. The reader
/// never sees a half-written value; values it missed in between are skipped.
template <typename T>
class TripleBuffer {
 public:
  /// Writer side: the copy to fill.
  T& Back() { return _slots[_back]; }
  /// Writer side: publishes Back() and hands out a fresh back copy.
  void Publish() {
    _back = _middle.exchange(_back | FRESH, std::memory_order_acq_rel) & INDEX;
  }

  /// Reader side: the newest published copy (or the last one taken, if nothing new).
  const T& Read() {
    if (_middle.load(std::memory_order_relaxed) & FRESH) {
      _front = _middle.exchange(_front, std::memory_order_acq_rel) & INDEX;
    }
    return _slots[_front];
  }

 private:
  static constexpr unsigned FRESH = 4;
  static constexpr unsigned INDEX = 3;
  std::array<T, 3> _slots{};
  unsigned _back = 0;
  std::atomic<unsigned> _middle{1};
  unsigned _front = 2;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one subscription of one event; 0 is never a valid token.
using EventToken = std::uint64_t;

/// A multicast event. Handlers run in subscription order. Subscribing or unsubscribing
/// while the event is being raised takes effect from the next raise, so a handler may
/// safely unsubscribe itself or others.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler handler) {
    const EventToken token = _nextToken++;
    _pending.push_back({token, nullptr, std::move(handler), false});
    return token;
  }

  /// Subscribes a member function; `Unsubscribe(owner)` later removes every handler of
  /// that owner, which is how an object unsubscribes itself without keeping a token.
  template <typename Owner>
  EventToken Subscribe(Owner* owner, void (Owner::*method)(Args...)) {
    const EventToken token = _nextToken++;
    _pending.push_back({token, owner, [owner, method](Args... args) { (owner->*method)(args...); }, false});
    return token;
  }

  void Unsubscribe(EventToken token) {
    Remove([token](const Entry& entry) { return entry.token == token; });
  }

  void Unsubscribe(const void* owner) {
    Remove([owner](const Entry& entry) { return entry.owner == owner; });
  }

  void Clear() {
    for (auto& entry : _handlers) entry.removed = true;
    _pending.clear();
  }

  bool HasSubscribers() const {
    for (const auto& entry : _handlers) {
      if (!entry.removed) return true;
    }
    return !_pending.empty();
  }

  void Raise(Args... args) {
    Settle();
    ++_raising;
    // Indexing, not iterators: the vector stays put while raising because additions wait
    // in `_pending`.
    for (std::size_t i = 0; i < _handlers.size(); ++i) {
      if (!_handlers[i].removed) _handlers[i].handler(args...);
    }
    --_raising;
    Settle();
  }

 private:
  struct Entry {
    EventToken token;
    const void* owner;
    Handler handler;
    bool removed;
  };

  template <typename Predicate>
  void Remove(Predicate matches) {
    for (auto& entry : _handlers) {
      if (matches(entry)) entry.removed = true;
    }
    std::erase_if(_pending, matches);
    Settle();
  }

  void Settle() {
    if (_raising > 0) return;
    std::erase_if(_handlers, [](const Entry& entry) { return entry.removed; });
    for (auto& entry : _pending) _handlers.push_back(std::move(entry));
    _pending.clear();
  }

  std::vector<Entry> _handlers;
  std::vector<Entry> _pending;
  EventToken _nextToken = 1;
  int _raising = 0;
};

/// Unsubscribes its handler when it is destroyed or reset. Keep one as a member of the
/// subscriber, so the subscription cannot outlive it. The event must outlive the
/// connection (events are members of longer-lived services or class-wide).
class ScopedConnection {
 public:
  ScopedConnection() = default;
  template <typename... Args>
  ScopedConnection(Event<Args...>& event, EventToken token)
      : _disconnect([&event, token] { event.Unsubscribe(token); }) {}
  ScopedConnection(ScopedConnection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Reset();
      _disconnect = std::exchange(other._disconnect, nullptr);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Reset(); }

  void Reset() {
    if (_disconnect) std::exchange(_disconnect, nullptr)();
  }

 private:
  std::function<void()> _disconnect;
};

}  // namespace engine

#pragma once

#include <coroutine>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/routines/AsyncOperation.h"

namespace engine {

class RoutineRunner;

/// Names a started routine; empty (id 0) when a start was refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// What a suspended routine waits for. Set by the awaitables below; read by the runner.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, FixedStep, ScaledTime, RealTime, Operation, Routine };
  Kind kind = Kind::None;
  double until = 0.0;
  std::optional<AsyncOperation> operation;
  RoutineHandle routine;
};

/// A resumable routine: a coroutine that awaits `NextFrame`, `EndOfFrame`, `FixedStep`,
/// `Seconds`, `RealSeconds`, an `AsyncOperation` or another `Routine`. Start it on a
/// behaviour (`Behaviour::StartRoutine`); nothing runs before that.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineRunner* runner = nullptr;
    std::uint64_t id = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  /// Hands the coroutine over to the runner.
  Handle Release() { return std::exchange(_handle, nullptr); }


 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

/// Awaiting a routine runs it on the same host and resumes when it has finished.
class RoutineAwaiter {
 public:
  explicit RoutineAwaiter(Routine routine) : _routine(std::move(routine)) {}
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle waiting);
  void await_resume() const noexcept {}

 private:
  Routine _routine;
};

inline RoutineAwaiter operator co_await(Routine&& routine) { return RoutineAwaiter(std::move(routine)); }

// The awaitables. Each has a constructor: g++ 12 destroys members of aggregate awaiters
// twice.

/// Resumes in the next frame, after `Update`.
class NextFrame {
 public:
  NextFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after rendering.
class EndOfFrame {
 public:
  EndOfFrame() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

/// Resumes after the next fixed step's `FixedUpdate`.
class FixedStep {
 public:
  FixedStep() = default;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
};

/// Resumes once this many seconds of scaled time have passed (never in the same frame).
class Seconds {
 public:
  explicit Seconds(double seconds) : _seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}

 private:
  double _seconds;
};

/// Like `Seconds`, on unscaled time: it runs on while the game is paused.
class RealSeconds {
 public:
  explicit RealSeconds(double seconds) : _seconds(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}

 private:
  double _seconds;
};

/// Awaiting an operation resumes after it is done (at once when it already is).
class OperationAwaiter {
 public:
  explicit OperationAwaiter(AsyncOperation operation) : _operation(std::move(operation)) {}
  bool await_ready() const noexcept { return _operation.IsDone(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}

 private:
  AsyncOperation _operation;
};

inline OperationAwaiter operator co_await(AsyncOperation operation) { return OperationAwaiter(std::move(operation)); }

}  // namespace engine

#pragma once

#include <memory>

namespace engine {

/// A piece of work that completes in a later frame (a scene load or unload, a resource
/// clean-up). Copies share one state; routines can wait for it.
class AsyncOperation {
 public:
  /// A new, pending operation.
  AsyncOperation();
  /// An operation that is already complete, successfully or not.
  static AsyncOperation Completed(bool succeeded);

  bool IsDone() const { return _state->done; }
  /// Meaningful once done: whether the work succeeded.
  bool Succeeded() const { return _state->succeeded; }
  /// 0 to 1.
  float Progress() const { return _state->progress; }

  /// For the producer.
  void SetProgress(float progress) { _state->progress = progress; }
  void Complete(bool succeeded);

  bool operator==(const AsyncOperation& other) const { return _state == other._state; }

 private:
  struct State {
    bool done = false;
    bool succeeded = false;
    float progress = 0.0f;
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Time;

/// Names one tween; it reads as finished once the tween ended or was killed.
struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

struct TweenSettings {
  TweenSettings(Ease easing = Ease::OutQuad, bool unscaled = false, std::function<void()> completion = {})  // NOLINT
      : ease(easing), unscaledTime(unscaled), onComplete(std::move(completion)) {}

  Ease ease = Ease::OutQuad;
  /// Real time instead of scaled time, so the tween runs while the game is paused.
  bool unscaledTime = false;
  /// Runs once, after the last value is written; not when the tween is killed or its
  /// target goes.
  std::function<void()> onComplete;
};

/// Values moved to a target over time, one step per frame in the late phase (after the
/// late steps and the camera). Each tween belongs to a target object (a game object or
/// component): when the target is destroyed, the tween ends silently.
class Tweens {
 public:
  /// Moves the value that `get` reads from where it is now to `to` over
  /// `durationSeconds`, writing it through `set` every frame from the next one on; the
  /// last write is exactly `to`. A duration of 0 writes `to` at the next step. `get`
  /// and `set` are only called while `target` lives.
  TweenHandle To(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float durationSeconds, TweenSettings settings = {});

  /// Stops a tween where it is, without its completion; false when it was not running.
  bool Kill(TweenHandle handle);
  /// Stops every tween of the target; returns how many.
  int KillTweensOf(const Object& target);
  bool IsRunning(TweenHandle handle) const;
  std::size_t RunningCount() const;

  /// One frame: called by the frame loop.
  void Update(const Time& time);

 private:
  struct Entry {
    TweenHandle handle;
    Ref<Object> target;
    std::function<void(float)> set;
    float from = 0.0f;
    float to = 0.0f;
    double duration = 0.0;
    double elapsed = 0.0;
    TweenSettings settings;
    bool done = false;
  };

  std::vector<Entry> _tweens;
  std::uint64_t _nextId = 1;
};

}  // namespace engine

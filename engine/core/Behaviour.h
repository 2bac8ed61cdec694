#pragma once

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace engine {

class Collider2D;

/// A component with an enabled flag and per-frame steps. Only behaviours that are active
/// and enabled receive steps. A behaviour hosts routines: they stop when its object
/// becomes inactive or is destroyed (not when the behaviour is merely disabled).
class Behaviour : public Component {
 public:
  using Component::Component;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const override;

  /// Runs the routine up to its first wait at once, then from the frame loop.
  /// Refused (an empty handle) while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  /// Once, before the first `Update` after the behaviour became active and enabled.
  virtual void Start() {}
  // The frame steps do nothing unless overridden. Run once, the base step marks the
  // behaviour as not using it, and the lifecycle stops calling it: per-frame work only
  // for behaviours that ask for it. An override never calls the base step.
  virtual void FixedUpdate() { _unusedSteps |= FIXED_UPDATE_STEP; }
  virtual void Update() { _unusedSteps |= UPDATE_STEP; }
  virtual void LateUpdate() { _unusedSteps |= LATE_UPDATE_STEP; }
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Lifecycle;
  friend class RoutineRunner;
  friend class Physics2D;
  bool _enabled = true;
  bool _started = false;
  bool _startQueued = false;
  static constexpr unsigned char FIXED_UPDATE_STEP = 1u << 1;
  static constexpr unsigned char UPDATE_STEP = 1u << 2;
  static constexpr unsigned char LATE_UPDATE_STEP = 1u << 3;
  // Where this behaviour sits in each of the lifecycle's lists: every stepped behaviour,
  // then those of each frame step (bit n of `_inStepLists` for list n).
  std::size_t _stepSlots[4] = {0, 0, 0, 0};
  unsigned char _inStepLists = 0;
  unsigned char _unusedSteps = 0;
  bool _stepped = false;
  int _routineCount = 0;
};

}  // namespace engine

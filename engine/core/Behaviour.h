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
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  // Where this behaviour sits in the lifecycle's list of stepped behaviours, if it does.
  std::size_t _stepSlot = 0;
  bool _stepped = false;
  int _routineCount = 0;
};

}  // namespace engine

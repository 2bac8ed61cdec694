#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/AsyncOperation.h"
#include "engine/routines/Routine.h"

/// Deferred and repeated work for code that is no long-lived engine object: run this
/// after the next fixed step, at the end of the frame, after so many seconds of scaled
/// time, once an asynchronous operation is done, or every so many seconds. Each request
/// becomes a routine hosted on the one scheduler object, which is placed in the first
/// scene before the framework root and survives every scene change.
///
/// Once the application begins to quit, requests are refused (an empty handle) and
/// pending actions after a fixed step, an end of frame or a given time are skipped.
/// Every request logs its call line at `Development` first, refused or not. A request
/// made while there is no scheduler object logs an error and runs nothing.
class TavrinScheduler final : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  /// Work that repeats, with the readable name its log lines show.
  struct Task {
    std::string Name;
    Action Run;
  };

  using engine::Behaviour::Behaviour;

  /// The one live scheduler object; null before it is created.
  static TavrinScheduler* Instance();
  static bool IsApplicationQuitting();

  static engine::RoutineHandle DoAfterFixedUpdate(Action action);
  static engine::RoutineHandle DoAfterEndOfFrame(Action action);
  /// At the earliest in the next frame, also for 0 seconds or less; scaled time, so it
  /// waits while the time scale is 0.
  static engine::RoutineHandle DoAfterGivenTime(float seconds, Action action);
  /// Checks the operation once per frame from the next frame on, and calls back once it
  /// is done, even while the application quits.
  static void DoAfterAsyncOperation(engine::AsyncOperation operation, Action callback);

  /// Runs the task now and then every `interval` seconds of scaled time until stopped.
  static engine::RoutineHandle StartRepetitiveTask(float interval, Task task);
  /// The same, the first run after `firstDelay` seconds.
  static engine::RoutineHandle ScheduleRepetitiveTask(float firstDelay, float interval, Task task);
  /// Runs the task `counter` + 1 times, `interval` apart, the first time now, then the
  /// final task (if it has an action) one interval after the last run. A counter of 0 or
  /// less is refused with an error line.
  static engine::RoutineHandle StartRepetitiveTaskWithCounter(float interval, Task task, int counter, Task finalTask);
  static engine::RoutineHandle ScheduleRepetitiveTaskWithCounter(float firstDelay, float interval, Task task,
                                                                 int counter, Task finalTask);

  /// Starts any routine on the scheduler object, quitting or not.
  static engine::RoutineHandle RoutineStart(engine::Routine routine);
  /// Ends a routine early; one that has ended already is left alone.
  static void RoutineStop(engine::RoutineHandle handle);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  static engine::RoutineHandle Launch(engine::Routine routine, const char* operation);
  static engine::RoutineHandle Repeat(float firstDelay, float interval, int count, Task task, Task finalTask);
};

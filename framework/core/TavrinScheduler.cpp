/*
 * Runs actions after a wait, or repeatedly, as coroutines hosted by a single scheduler component.
 * The static calls build a routine and pass it to Launch, which starts it on the instance that
 * Awake has recorded; without one, an error is logged and nothing runs. Once the application is
 * quitting, the delayed and repeating calls start nothing new, and the waits for a fixed step, a
 * frame end or a given time drop their action.
 */
#include "framework/core/TavrinScheduler.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"

namespace {

// The variable exists for its initializer, which registers the component during static
// initialization.
const bool registered = engine::RegisterComponent<TavrinScheduler>("TavrinScheduler");

// Kept outside the component so that the quitting flag can still be read after the scheduler
// object is destroyed.
struct SchedulerState {
  TavrinScheduler* instance = nullptr;
  bool quitting = false;
};

SchedulerState& State() {
  static SchedulerState state;
  return state;
}

// The action is taken by value because the coroutine must own it across the wait; a reference
// could dangle once the caller has returned. Quitting is tested again after the wait, since it may
// have begun in the meantime.
engine::Routine AfterFixedStep(TavrinScheduler::Action action) {
  co_await Tavrin::WaitForFixedUpdate;
  if (!TavrinScheduler::IsApplicationQuitting()) action();
}

engine::Routine AfterEndOfFrame(TavrinScheduler::Action action) {
  co_await Tavrin::WaitForEndOfFrame;
  if (!TavrinScheduler::IsApplicationQuitting()) action();
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterEndOfFrameCoroutine completed!");
}

engine::Routine AfterGivenTime(float seconds, TavrinScheduler::Action action) {
  co_await engine::Seconds(seconds);
  if (!TavrinScheduler::IsApplicationQuitting()) action();
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterGivenTimeCoroutine: {0} completed!", seconds);
}

engine::Routine WaitForAsyncOperationToComplete(engine::AsyncOperation operation, TavrinScheduler::Action callback) {
  // The wait comes before the first test, so even an operation that is already done gets its
  // callback only after a NextFrame wait, not inside the call that scheduled it.
  do {
    co_await engine::NextFrame();
  } while (!operation.IsDone());
  callback();
  TavrinLogger::LogDevelopment("TavrinScheduler: WaitForAsyncOperationToComplete compeleted!");
}

engine::Routine RepetitiveTask(float firstDelay, float interval, int count, TavrinScheduler::Task task,
                               TavrinScheduler::Task finalTask) {
  // A delay of zero or less skips this wait altogether, leaving no suspension before the first run
  // of the task.
  if (firstDelay > 0.0f) {
    TavrinLogger::LogDevelopment("TavrinScheduler: Waiting for {0} seconds as 'First Delay' in repetitive task!",
                                 firstDelay);
    co_await engine::Seconds(firstDelay);
  }
  int runCounter = -1;
  while (true) {
    TavrinLogger::LogDevelopment("TavrinScheduler: Executing repetitive task: {0}!", task.Name);
    task.Run();
    // The interval is waited out before the count is tested, so the final task follows the last
    // run by a full interval rather than at once.
    co_await engine::Seconds(interval);
    // A count of 0 means no limit: the first test fails, the counter is never touched, and the
    // loop goes on until the routine is stopped.
    if (count != 0 && ++runCounter == count) {
      // The final task is optional and is skipped when its Run is unset. The repeated task has no
      // such test, so its Run must be set.
      if (finalTask.Run) {
        TavrinLogger::LogDevelopment("TavrinScheduler: Executing final task: {0}!", finalTask.Name);
        finalTask.Run();
      }
      co_return;
    }
  }
}

}  // namespace

TavrinScheduler* TavrinScheduler::Instance() { return State().instance; }

bool TavrinScheduler::IsApplicationQuitting() { return State().quitting; }

engine::RoutineHandle TavrinScheduler::DoAfterFixedUpdate(Action action) {
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterFixedUpdate!");
  if (IsApplicationQuitting()) return {};
  return Launch(AfterFixedStep(std::move(action)), "DoAfterFixedUpdate");
}

engine::RoutineHandle TavrinScheduler::DoAfterEndOfFrame(Action action) {
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterEndOfFrame!");
  if (IsApplicationQuitting()) return {};
  return Launch(AfterEndOfFrame(std::move(action)), "DoAfterEndOfFrame");
}

engine::RoutineHandle TavrinScheduler::DoAfterGivenTime(float seconds, Action action) {
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterGivenTime: {0} seconds!", seconds);
  if (IsApplicationQuitting()) return {};
  return Launch(AfterGivenTime(seconds, std::move(action)), "DoAfterGivenTime");
}

// Returns no handle, so the caller has no means of stopping this wait through RoutineStop.
void TavrinScheduler::DoAfterAsyncOperation(engine::AsyncOperation operation, Action callback) {
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterAsyncOperation!");
  if (IsApplicationQuitting()) return;
  Launch(WaitForAsyncOperationToComplete(std::move(operation), std::move(callback)), "DoAfterAsyncOperation");
}

engine::RoutineHandle TavrinScheduler::StartRepetitiveTask(float interval, Task task) {
  TavrinLogger::LogDevelopment("TavrinScheduler: StartRepetitiveTask: Inverval: {0}!", interval);
  return Repeat(0.0f, interval, 0, std::move(task), {});
}

engine::RoutineHandle TavrinScheduler::ScheduleRepetitiveTask(float firstDelay, float interval, Task task) {
  TavrinLogger::LogDevelopment("TavrinScheduler: ScheduleRepetitiveTask: FirstDelay: {0}, Inverval: {1}!", firstDelay,
                               interval);
  return Repeat(firstDelay, interval, 0, std::move(task), {});
}

engine::RoutineHandle TavrinScheduler::StartRepetitiveTaskWithCounter(float interval, Task task, int counter,
                                                                      Task finalTask) {
  // Zero has to be refused here because Repeat would take it as no limit. A negative count would
  // not end the loop either, as the run counter is compared while rising from 0.
  if (counter <= 0) {
    TavrinLogger::LogError("TavrinScheduler: StartRepetitiveTaskWithCounter: Counter must have positive value!");
    return {};
  }
  TavrinLogger::LogDevelopment("TavrinScheduler: StartRepetitiveTaskWithCounter: Interval: {0}, Counter: {1}!",
                               interval, counter);
  return Repeat(0.0f, interval, counter, std::move(task), std::move(finalTask));
}

engine::RoutineHandle TavrinScheduler::ScheduleRepetitiveTaskWithCounter(float firstDelay, float interval, Task task,
                                                                         int counter, Task finalTask) {
  if (counter <= 0) {
    TavrinLogger::LogError("TavrinScheduler: ScheduleRepetitiveTaskWithCounter: Counter must have positive value!");
    return {};
  }
  TavrinLogger::LogDevelopment(
      "TavrinScheduler: ScheduleRepetitiveTaskWithCounter: FirstDelay: {0}, Interval: {1}, Counter: {2}!", firstDelay,
      interval, counter);
  return Repeat(firstDelay, interval, counter, std::move(task), std::move(finalTask));
}

// Unlike the delayed and repeating calls, this one does not look at the quitting flag; it needs
// only a scheduler instance.
engine::RoutineHandle TavrinScheduler::RoutineStart(engine::Routine routine) {
  return Launch(std::move(routine), "RoutineStart");
}

void TavrinScheduler::RoutineStop(engine::RoutineHandle handle) {
  // With no scheduler, or with a handle that tests false, the call does nothing.
  if (Instance() != nullptr && handle) Instance()->StopRoutine(handle);
}

void TavrinScheduler::Awake() {
  // The first scheduler stays and a later one gives way. Its whole game object goes with it,
  // including other components placed on that object.
  if (Instance() != nullptr && Instance() != this) {
    // Destroyed at the end of the frame; inactive until then, so it hosts nothing.
    GetGameObject().SetActive(false);
    GetEngine().Destroy(GetGameObject());
    return;
  }
  TavrinLogger::LogDevelopment("TavrinScheduler: Awake!");
  State().instance = this;
  // A new scheduler object begins a new run, which is not quitting yet.
  State().quitting = false;
  GetEngine().DontDestroyOnLoad(GetGameObject());
}

void TavrinScheduler::OnDestroy() {
  // A duplicate turned away in Awake must not clear the pointer to the scheduler that is still in
  // use.
  if (Instance() == this) State().instance = nullptr;
}

void TavrinScheduler::OnApplicationQuit() {
  TavrinLogger::LogDevelopment("TavrinScheduler: OnApplicationQuit!");
  State().quitting = true;
}

engine::RoutineHandle TavrinScheduler::Launch(engine::Routine routine, const char* operation) {
  if (Instance() == nullptr) {
    TavrinLogger::LogError("TavrinScheduler: {0}: there is no scheduler object, nothing is run!", operation);
    return {};
  }
  return Instance()->StartRoutine(std::move(routine));
}

// Common end of the four repeating calls: those without a counter pass 0 and an empty final task,
// which is then never reached.
engine::RoutineHandle TavrinScheduler::Repeat(float firstDelay, float interval, int count, Task task, Task finalTask) {
  if (IsApplicationQuitting()) return {};
  return Launch(RepetitiveTask(firstDelay, interval, count, std::move(task), std::move(finalTask)), "RepetitiveTask");
}

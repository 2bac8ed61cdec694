/*
 * Drives the scheduler through simulated frames and checks when its callbacks run, how often, and
 * what it logs. The fixture puts one TavrinScheduler on a game object, and the static calls find
 * it from there. Time advances only through RunFrames, so a test can compare exact times, and
 * callbacks write into local vectors or flags that are checked between runs. The log member keeps
 * the lines that prove which path was taken.
 */
#include "framework/core/TavrinScheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/FrameworkFixture.h"

namespace {

// Frames of 1/16 s, so every time below is exact in binary.
class TavrinSchedulerTest : public FrameworkTest {
 protected:
  // The scheduler object must exist before a test makes a request, since the static calls go to
  // the instance it registers.
  TavrinSchedulerTest() : FrameworkTest(1.0 / 16.0) {
    engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>();
  }

  double Now() const { return engine.GetTime().TimeSinceStart(); }
  // The task keeps a reference to the vector, so the vector has to live as long as frames may
  // still run the task.
  TavrinScheduler::Task Recorder(const char* name, std::vector<double>& times) {
    return {name, [this, &times] { times.push_back(Now()); }};
  }
};

// The counter counts repeats after the first run: with 3 and an interval of 0.25 the task runs at
// 0, 0.25, 0.5 and 0.75. The final task follows one interval later, at 1.0. The 32 frames cover
// two seconds, enough to show that nothing runs after that.
TEST_F(TavrinSchedulerTest, ACountedTaskRunsCountPlusOneTimesThenTheFinalTask) {
  std::vector<double> runs;
  std::vector<double> finals;
  const auto handle = TavrinScheduler::StartRepetitiveTaskWithCounter(0.25f, Recorder("Blink", runs), 3,
                                                                      Recorder("Done", finals));
  EXPECT_TRUE(handle);
  // The first run happens inside the start call, before a single frame.
  EXPECT_EQ(runs, std::vector<double>{0.0});
  RunFrames(32);
  EXPECT_EQ(runs, (std::vector<double>{0.0, 0.25, 0.5, 0.75}));
  EXPECT_EQ(finals, std::vector<double>{1.0});
  EXPECT_TRUE(log.Contains("TavrinScheduler: StartRepetitiveTaskWithCounter: Interval: 0.25, Counter: 3!"));
  EXPECT_TRUE(log.Contains("TavrinScheduler: Executing repetitive task: Blink!"));
  EXPECT_TRUE(log.Contains("TavrinScheduler: Executing final task: Done!"));
}

TEST_F(TavrinSchedulerTest, AScheduledTaskRunsAfterItsFirstDelayUntilStopped) {
  std::vector<double> runs;
  const auto handle = TavrinScheduler::ScheduleRepetitiveTask(1.0f, 2.0f, Recorder("Tick", runs));
  // 80 frames reach 5.0 seconds, the time of the third run, and one more goes past it.
  RunFrames(5 * 16 + 1);
  EXPECT_EQ(runs, (std::vector<double>{1.0, 3.0, 5.0}));
  TavrinScheduler::RoutineStop(handle);
  // Three more seconds reach about 8, so a task that was not stopped would have run again at 7.
  RunFrames(3 * 16);
  EXPECT_EQ(runs.size(), 3u);
  EXPECT_TRUE(log.Contains("TavrinScheduler: ScheduleRepetitiveTask: FirstDelay: 1, Inverval: 2!"));
  EXPECT_TRUE(log.Contains("TavrinScheduler: Waiting for 1 seconds as 'First Delay' in repetitive task!"));
}

// A refusal gives an empty handle and logs its reason, but not the usual line with interval and
// counter, whose absence shows that the check comes first.
TEST_F(TavrinSchedulerTest, ACounterOfZeroOrLessIsRefusedBeforeTheCallLine) {
  std::vector<double> runs;
  EXPECT_FALSE(TavrinScheduler::StartRepetitiveTaskWithCounter(0.25f, Recorder("Never", runs), 0, {}));
  EXPECT_FALSE(TavrinScheduler::ScheduleRepetitiveTaskWithCounter(0.0f, 0.25f, Recorder("Never", runs), -1, {}));
  RunFrames(8);
  EXPECT_TRUE(runs.empty());
  EXPECT_TRUE(log.Contains("TavrinScheduler: StartRepetitiveTaskWithCounter: Counter must have positive value!"));
  EXPECT_FALSE(log.Contains("Interval: 0.25, Counter: 0"));
}

// At time scale 0 the 32 frames add 2 seconds of real time but no scaled time, so the half-second
// wait makes no progress. Waits for the end of the frame or for an operation do not depend on
// scaled time and finish. Once the scale is 1, the wait needs 8 frames, and the callback sees 2 +
// 0.5 = 2.5 real seconds.
TEST_F(TavrinSchedulerTest, GivenTimeIsScaledTimeAndFreezesAtTimeScaleZero) {
  std::vector<double> fired;
  std::vector<int> endOfFrame;
  engine.GetTime().SetTimeScale(0.0);
  TavrinScheduler::DoAfterGivenTime(0.5f, [&] { fired.push_back(engine.GetTime().RealTimeSinceStart()); });
  TavrinScheduler::DoAfterEndOfFrame([&] { endOfFrame.push_back(1); });
  bool asyncDone = false;
  TavrinScheduler::DoAfterAsyncOperation(engine::AsyncOperation::Completed(true), [&] { asyncDone = true; });
  RunFrames(32);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(endOfFrame.size(), 1u);
  EXPECT_TRUE(asyncDone);
  engine.GetTime().SetTimeScale(1.0);
  RunFrames(16);
  EXPECT_EQ(fired, std::vector<double>{2.5});
  EXPECT_TRUE(log.Contains("TavrinScheduler: DoAfterGivenTime: 0.5 seconds!"));
  EXPECT_TRUE(log.Contains("TavrinScheduler: DoAfterGivenTimeCoroutine: 0.5 completed!"));
}

TEST_F(TavrinSchedulerTest, ZeroSecondsStillWaitsForALaterFrame) {
  bool fired = false;
  TavrinScheduler::DoAfterGivenTime(0.0f, [&] { fired = true; });
  EXPECT_FALSE(fired);
  RunFrames(1);
  EXPECT_TRUE(fired);
}

// The fixed step comes first although it was requested second: the phase within the frame decides,
// not the order of the calls. A second frame shows that each callback runs once.
TEST_F(TavrinSchedulerTest, EndOfFrameAndFixedStepRunInTheirPhases) {
  std::vector<std::string> order;
  TavrinScheduler::DoAfterEndOfFrame([&] { order.push_back("end of frame " + std::to_string(engine.GetTime().FrameCount())); });
  TavrinScheduler::DoAfterFixedUpdate([&] { order.push_back("fixed step " + std::to_string(engine.GetTime().FrameCount())); });
  EXPECT_TRUE(order.empty());
  RunFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"fixed step 1", "end of frame 1"}));
  EXPECT_TRUE(log.Contains("TavrinScheduler: DoAfterEndOfFrameCoroutine completed!"));
}

// The callback runs for a failed operation as well as a successful one and is not told which, so
// it has to ask the operation itself if that matters. Even a finished operation waits for a frame,
// so the callback never runs inside the call.
TEST_F(TavrinSchedulerTest, AnOperationAlreadyDoneCallsBackInTheNextFrame) {
  int calls = 0;
  TavrinScheduler::DoAfterAsyncOperation(engine::AsyncOperation::Completed(false), [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  RunFrames(1);
  EXPECT_EQ(calls, 1);
  engine::AsyncOperation pending;
  TavrinScheduler::DoAfterAsyncOperation(pending, [&] { ++calls; });
  RunFrames(5);
  EXPECT_EQ(calls, 1);
  pending.Complete(true);
  RunFrames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log.Contains("TavrinScheduler: WaitForAsyncOperationToComplete compeleted!"));
}

TEST_F(TavrinSchedulerTest, QuittingRefusesNewWorkAndSkipsPendingActions) {
  bool pendingRan = false;
  bool laterRan = false;
  TavrinScheduler::DoAfterEndOfFrame([&] { pendingRan = true; });
  engine.GetLifecycle().NotifyApplicationQuit();
  EXPECT_TRUE(TavrinScheduler::IsApplicationQuitting());
  EXPECT_FALSE(TavrinScheduler::DoAfterEndOfFrame([&] { laterRan = true; }));
  RunFrames(2);
  EXPECT_FALSE(pendingRan);
  EXPECT_FALSE(laterRan);
  EXPECT_TRUE(log.Contains("TavrinScheduler: OnApplicationQuit!"));
  // The skipped action still logs its completion line; the refused request only its call.
  int completions = 0;
  // Each comparison adds 0 or 1, so this counts the matching lines.
  for (const auto& line : log.Lines()) completions += line.find("DoAfterEndOfFrameCoroutine completed!") != std::string::npos;
  EXPECT_EQ(completions, 1);
}

// The newcomer is switched off at once but destroyed only by the next frame, so code that runs in
// between can still find the object. The last part shows that removing it did not unregister the
// first scheduler.
TEST_F(TavrinSchedulerTest, ASecondSchedulerObjectIsDestroyedAndRequestsGoToTheFirst) {
  TavrinScheduler* first = TavrinScheduler::Instance();
  auto& second = engine.CreateGameObject("TavrinScheduler (2)");
  second.AddComponent<TavrinScheduler>();
  EXPECT_EQ(TavrinScheduler::Instance(), first);
  EXPECT_FALSE(second.IsActiveSelf());
  RunFrames(1);
  EXPECT_EQ(engine.FindObject("TavrinScheduler (2)"), nullptr);
  bool ran = false;
  TavrinScheduler::DoAfterEndOfFrame([&] { ran = true; });
  RunFrames(1);
  EXPECT_TRUE(ran);
}

TEST_F(TavrinSchedulerTest, RoutinesStartedThroughTheSchedulerRunOnIt) {
  std::vector<int> steps;
  // The vector is passed as a parameter, which the coroutine frame keeps. A capture would live in
  // the temporary lambda, which is gone by the time the routine resumes in a later frame.
  const auto handle = TavrinScheduler::RoutineStart([](std::vector<int>& out) -> engine::Routine {
    out.push_back(1);
    co_await engine::NextFrame();
    out.push_back(2);
    co_await engine::NextFrame();
    out.push_back(3);
  }(steps));
  EXPECT_EQ(steps, std::vector<int>{1});
  RunFrames(1);
  TavrinScheduler::RoutineStop(handle);
  RunFrames(2);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  // Stopping a routine that has already been stopped has to be harmless.
  TavrinScheduler::RoutineStop(handle);
}

}  // namespace

/*
 * Pins down when a routine runs and when it ends. A routine started on a host behaviour runs up to
 * its first wait inside the start call, and from then on it advances only as RunFrames steps the
 * engine in 10 ms frames. The tests record progress in lists and counters passed to the routines
 * by reference, and compare them between steps. Several also expect the engine's routine count to
 * be back at zero, so an ended or stopped routine must not stay registered.
 */
#include "engine/routines/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class Host : public Behaviour {
 public:
  using Behaviour::Behaviour;
};

class RoutineTest : public testing::EngineTest {
 public:
  RoutineTest() : host(engine.CreateGameObject("Host").AddComponent<Host>()) {}

  // The text is taken by value because the body runs only once the routine is started or awaited,
  // so the coroutine frame needs its own copy. There is no wait inside, so the routine ends in the
  // same go in which it began.
  Routine Note(std::string text) {
    notes.push_back(text);
    co_return;
  }

  Host& host;
  std::vector<std::string> notes;
};

TEST_F(RoutineTest, FirstPartRunsInsideTheStartCall) {
  // The list is a parameter and not a capture: the lambda object is gone after this statement,
  // while the coroutine frame keeps its parameters across waits.
  host.StartRoutine([](std::vector<std::string>& out) -> Routine {
    out.push_back("before");
    co_await NextFrame();
    out.push_back("after");
  }(notes));
  EXPECT_EQ(notes, (std::vector<std::string>{"before"}));
  RunFrames(1);
  EXPECT_EQ(notes, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
  int scaled = 0, real = 0;
  host.StartRoutine([](int& done) -> Routine {
    co_await Seconds(0.05);
    ++done;
  }(scaled));
  host.StartRoutine([](int& done) -> Routine {
    co_await RealSeconds(0.05);
    ++done;
  }(real));
  // Ten frames are 100 ms of real time, enough for the 50 ms real wait, but add nothing to scaled
  // time. The scaled wait therefore still needs its full five frames afterwards.
  engine.GetTime().SetTimeScale(0.0);
  RunFrames(10);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  engine.GetTime().SetTimeScale(1.0);
  RunFrames(4);
  EXPECT_EQ(scaled, 0) << "4 of 5 frames of 10 ms";
  RunFrames(1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame) {
  int done = 0;
  host.StartRoutine([](int& count) -> Routine {
    co_await Seconds(0.0);
    ++count;
  }(done));
  EXPECT_EQ(done, 0);
  RunFrames(1);
  EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, EndOfFrameFixedStepAndOperations) {
  std::vector<std::string> order;
  AsyncOperation operation;
  host.StartRoutine([](std::vector<std::string>& out) -> Routine {
    co_await EndOfFrame();
    out.push_back("end of frame 1");
    co_await FixedStep();
    out.push_back("fixed step");
  }(order));
  // The operation is copied into the routine, and completing the original below must wake it, so
  // copies have to share one state.
  host.StartRoutine([](std::vector<std::string>& out, AsyncOperation op) -> Routine {
    co_await op;
    out.push_back("operation");
  }(order, operation));
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"end of frame 1"}));
  RunFrames(1);  // 20 ms: the first fixed step of 20 ms
  EXPECT_EQ(order, (std::vector<std::string>{"end of frame 1", "fixed step"}));
  operation.Complete(true);
  RunFrames(1);
  EXPECT_EQ(order.back(), "operation");
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
  host.StartRoutine([](RoutineTest& test) -> Routine {
    co_await [](RoutineTest& inner) -> Routine {
      inner.notes.push_back("child start");
      co_await NextFrame();
      inner.notes.push_back("child end");
    }(test);
    test.notes.push_back("parent after child");
  }(*this));
  EXPECT_EQ(notes, (std::vector<std::string>{"child start"}));
  // More frames than the child's single wait needs, so only the order is tested and not the frame
  // in which the parent goes on.
  RunFrames(3);
  EXPECT_EQ(notes, (std::vector<std::string>{"child start", "child end", "parent after child"}));
}

TEST_F(RoutineTest, ManyImmediatelyFinishedAwaitsDoNotGrowTheStack) {
  int finished = 0;
  host.StartRoutine([](RoutineTest& test, int& count) -> Routine {
    // Were each finished child to resume its parent through a nested call, 100000 rounds would
    // pile up that many stack frames. No frame is run here, so the whole loop must finish inside
    // StartRoutine.
    for (int i = 0; i < 100000; ++i) co_await test.Note("x");
    co_await AsyncOperation::Completed(true);
    ++count;
  }(*this, finished));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopsByHandleDeactivationAndDestruction) {
  auto forever = [](int& ticks) -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  };
  int byHandle = 0, byDeactivation = 0, byDestroy = 0;
  RoutineHandle handle = host.StartRoutine(forever(byHandle));
  GameObject& other = engine.CreateGameObject("Other");
  other.AddComponent<Host>().StartRoutine(forever(byDeactivation));
  GameObject& doomed = engine.CreateGameObject("Doomed");
  doomed.AddComponent<Host>().StartRoutine(forever(byDestroy));
  // Each counter is now 3: one tick in the start call and one per frame.
  RunFrames(2);

  host.StopRoutine(handle);
  other.SetActive(false);
  engine.Destroy(doomed);
  RunFrames(3);
  EXPECT_EQ(byHandle, 3);
  EXPECT_EQ(byDeactivation, 3);
  EXPECT_EQ(byDestroy, 4) << "a deferred destroy lets the routine run in that frame";
  other.SetActive(true);
  RunFrames(1);
  EXPECT_EQ(byDeactivation, 3) << "reactivation does not restart stopped routines";
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnHostEndsAtItsNextWait) {
  int after = 0;
  host.StartRoutine([](Host& self, int& count) -> Routine {
    co_await NextFrame();
    self.GetGameObject().SetActive(false);
    ++count;  // still runs: the routine ends when it next waits
    co_await NextFrame();
    ++count;
  }(host, after));
  RunFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartIsRefusedOnAnInactiveHost) {
  host.GetGameObject().SetActive(false);
  EXPECT_FALSE(host.StartRoutine(Note("never")));
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(logCapture.CountContaining("Routine refused"), 1u);
}

}  // namespace
}  // namespace engine

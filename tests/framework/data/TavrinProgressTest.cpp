/*
 * Checks the progress counter of an objective: its steps, its events, and its JSON form.
 * CountedObjective records the updates, completions, starts and stops that the base class
 * triggers, so the tests can tell which calls a change caused and which it did not.
 */
#include "framework/data/TavrinProgress.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/core/LogCapture.h"
#include "framework/data/DefaultMultiplerObjective.h"
#include "framework/data/TavrinMultiplerObjective.h"

namespace {

// An objective with a goal that counts the calls it gets.
class CountedObjective final : public TavrinMultiplerObjective {
 public:
  // The goal is set before a test calls Initialize, which compares the starting progress with it.
  // The handlers capture this, so the object has to stay where it was built.
  explicit CountedObjective(int goal) {
    SetMaximumProgress(goal);
    OnProgressUpdated.Subscribe([this](TavrinProgress& progress) { updates.push_back(progress.CurrentProgress()); });
    OnProgressCompleted.Subscribe([this](TavrinProgress&) { ++completions; });
  }
  void StartEventHandling() override { ++starts; }
  void StopEventHandling() override { ++stops; }
  std::string Stringify() const override { return "Count"; }

  std::vector<int> updates;
  int completions = 0;
  int starts = 0;
  int stops = 0;
};

TEST(TavrinProgress, ReportsEveryStepAndEveryStepAtTheGoal) {
  CountedObjective objective(5);
  objective.Initialize(0);
  EXPECT_EQ(objective.starts, 1);

  objective.ProcessProgress(3);
  EXPECT_EQ(objective.updates, (std::vector<int>{3}));
  EXPECT_EQ(objective.completions, 0);
  EXPECT_FALSE(objective.IsCompleted());

  objective.ProcessProgress(2);
  EXPECT_EQ(objective.updates, (std::vector<int>{3, 5}));
  EXPECT_EQ(objective.completions, 1);
  EXPECT_EQ(objective.stops, 1);
  EXPECT_TRUE(objective.IsCompleted());

  // Going past the goal is not blocked: progress becomes 6 of 5, and the completion and the stop
  // are reported a second time.
  objective.ProcessProgress(1);
  EXPECT_EQ(objective.updates, (std::vector<int>{3, 5, 6}));
  EXPECT_EQ(objective.completions, 2);
  EXPECT_EQ(objective.stops, 2);
}

TEST(TavrinProgress, InitializingAtTheGoalCompletesWithoutEvents) {
  CountedObjective objective(4);
  objective.Initialize(4);
  EXPECT_TRUE(objective.IsCompleted());
  // Already at 4 of 4, the objective has nothing to wait for, so its event handling is neither
  // started nor stopped.
  EXPECT_EQ(objective.starts, 0);
  EXPECT_EQ(objective.stops, 0);
  EXPECT_TRUE(objective.updates.empty());
  EXPECT_EQ(objective.completions, 0);
  EXPECT_EQ(objective.CompletionPercentage(), 1.0f);

  // A shared objective initialized again below its goal is open again.
  objective.Initialize(3);
  EXPECT_FALSE(objective.IsCompleted());
  EXPECT_EQ(objective.starts, 1);
  EXPECT_EQ(objective.CompletionPercentage(), 0.75f);
}

TEST(TavrinProgress, ProgressStopsAtTheLimitsOfAnInt) {
  CountedObjective objective(10);
  objective.Initialize(INT_MAX - 1);
  // The sum would pass INT_MAX by 4. Signed overflow is undefined in C++, so the addition has to
  // be limited rather than left to wrap.
  objective.ProcessProgress(5);
  EXPECT_EQ(objective.CurrentProgress(), INT_MAX);
}

TEST(TavrinProgress, JsonHoldsTheProgressAndReadingAddsIt) {
  CountedObjective objective(5);
  objective.Initialize(2);
  EXPECT_EQ(objective.ToJson().ToString(), R"({"CurrentProgress":2})");

  // Reading adds to the current value instead of replacing it: 2.9 is cut to 2, so 2 becomes 4.
  // The next read adds 1, reaches the goal of 5 and reports completion just as ProcessProgress
  // would.
  objective.FromJson(*TavrinJsonObject::Parse(R"({"CurrentProgress":2.9})"));
  EXPECT_EQ(objective.CurrentProgress(), 4);
  objective.FromJson(*TavrinJsonObject::Parse(R"({"CurrentProgress":1})"));
  EXPECT_EQ(objective.CurrentProgress(), 5);
  EXPECT_EQ(objective.updates, (std::vector<int>{4, 5}));
  EXPECT_EQ(objective.completions, 1);

  LogCapture log;
  // An object without the member leaves the progress at 5 and logs the missing value.
  objective.FromJson(TavrinJsonObject());
  EXPECT_EQ(objective.CurrentProgress(), 5);
  EXPECT_TRUE(log.Contains("CurrentProgress == null"));
}

TEST(DefaultMultiplerObjective, HasNoGoalAndAPlaceholderText) {
  DefaultMultiplerObjective objective;
  objective.Initialize(0);
  EXPECT_TRUE(objective.IsCompleted());
  EXPECT_EQ(objective.Stringify(), "Do XXX 0 times!");
}

}  // namespace

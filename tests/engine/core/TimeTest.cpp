/*
 * Feeds chosen frame lengths to Time and checks the clocks and fixed steps that come out, with
 * BeginFrame adding a frame's time and TakeFixedStep then using it up step by step until it
 * returns false.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int FixedStepsIn(Time& time, double frameSeconds) {
  time.BeginFrame(frameSeconds);
  int steps = 0;
  while (time.TakeFixedStep()) ++steps;
  return steps;
}

TEST(Time, FixedStepsFollowScaledTime) {
  Time time;
  time.SetFixedStepSeconds(0.02);
  EXPECT_EQ(FixedStepsIn(time, 0.01), 0);
  EXPECT_EQ(FixedStepsIn(time, 0.01), 1) << "0.01 + 0.01 reaches one 0.02 step despite rounding";
  time.SetTimeScale(2.0);
  // 0.02 seconds at scale 2 is 0.04 scaled seconds, hence two steps of 0.02.
  EXPECT_EQ(FixedStepsIn(time, 0.02), 2);
  time.SetTimeScale(0.0);
  EXPECT_EQ(FixedStepsIn(time, 0.1), 0);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.0);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.1);
}

TEST(Time, ScaledAndRealClocks) {
  Time time;
  time.BeginFrame(0.1);
  time.SetTimeScale(0.5);
  time.BeginFrame(0.1);
  // The scale applies to frames begun after it is set: 0.1 * 1 + 0.1 * 0.5 = 0.15.
  EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 0.15);
  EXPECT_DOUBLE_EQ(time.RealTimeSinceStart(), 0.2);
  EXPECT_EQ(time.FrameCount(), 2u);
}

TEST(Time, LongFramesAreClampedAndBacklogDropped) {
  Time time;
  time.SetFixedStepSeconds(0.01);
  time.BeginFrame(10.0);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), Time::MAXIMUM_FRAME_SECONDS);
  int steps = 0;
  while (time.TakeFixedStep()) ++steps;
  EXPECT_EQ(steps, Time::MAXIMUM_FIXED_STEPS_PER_FRAME);
  EXPECT_EQ(FixedStepsIn(time, 0.0), 0) << "the backlog beyond the limit is dropped";
}

}  // namespace
}  // namespace engine

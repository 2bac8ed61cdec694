/*
 * Checks the easing curves and the life of tweens that move a float to a target over time.
 * Evaluate is tested directly; the other tests start tweens on a headless engine, run a number of
 * 10 ms frames and compare the value with the point the curve should have reached, so 0.1 s takes
 * ten frames. Most go through a helper that reads and writes one float in the fixture. They also
 * cover time scale, completion callbacks, killing, destroyed targets and the shortcuts for
 * components.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

// The expected values follow from the curves' formulas: OutCubic at a quarter is 1 - 0.75^3 =
// 0.578125, and InOutQuad there is 2 * 0.25^2 = 0.125.
TEST(EaseTest, ValuesAtQuarterHalfAndEnds) {
  struct Case {
    Ease ease;
    float quarter;
    float half;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.5f},
      {Ease::InQuad, 0.0625f, 0.25f},
      {Ease::OutQuad, 0.4375f, 0.75f},
      {Ease::InOutQuad, 0.125f, 0.5f},
      {Ease::InCubic, 0.015625f, 0.125f},
      {Ease::OutCubic, 0.578125f, 0.875f},
      {Ease::InOutCubic, 0.0625f, 0.5f},
      {Ease::InSine, 1.0f - std::cos(0.125f * 3.14159265f), 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, std::sin(0.125f * 3.14159265f), std::sqrt(0.5f)},
      {Ease::InOutSine, (1.0f - std::sqrt(0.5f)) / 2.0f, 0.5f},
  };
  for (const Case& c : cases) {
    // Names the ease by its number in a failure, since all cases share the same checks.
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The start must be exactly 0, while the end may differ by rounding.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(Evaluate(c.ease, -1.0f), 0.0f) << "clamped";
    EXPECT_NEAR(Evaluate(c.ease, 2.0f), 1.0f, 1e-6f) << "clamped";
  }
}

class TweensTest : public testing::EngineTest {
 protected:
  TweensTest() : holder(engine.CreateGameObject("Holder")) {}

  // Starts a tween of the shared value with the holder as its target, so KillTweensOf(holder)
  // finds it. The lambdas capture the fixture, which must outlive the tween.
  TweenHandle Tween(float to, float seconds, TweenSettings settings = {}) {
    return engine.GetTweens().To(
        holder, [this] { return value; }, [this](float v) { value = v; }, to, seconds, std::move(settings));
  }

  GameObject& holder;
  float value = 0.0f;
};

// Half way, OutQuad has covered 1 - 0.5^2 = 0.75 of the distance, hence 75. The end is compared
// exactly: the tween has to write its target itself, not a rounded result of the curve.
TEST_F(TweensTest, DefaultEaseIsOutQuadAndTheLastValueIsExact) {
  Tween(100.0f, 0.1f);
  RunFrames(5);  // half way
  EXPECT_NEAR(value, 75.0f, 1e-3f);
  RunFrames(5);
  EXPECT_EQ(value, 100.0f);
  EXPECT_EQ(engine.GetTweens().RunningCount(), 0u);
}

TEST_F(TweensTest, ScaledTweenStandsStillAtTimeScaleZeroAndAnUnscaledOneRuns) {
  float unscaled = 0.0f;
  Tween(1.0f, 0.1f, {Ease::Linear});
  // The second setting makes the tween ignore the time scale.
  engine.GetTweens().To(holder, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.1f, {Ease::Linear, true});
  RunFrames(2);
  engine.GetTime().SetTimeScale(0.0);
  // Both tweens have done two of ten frames here. The scaled one stays at 0.2 however many frames
  // pass, while the unscaled one needs only eight more.
  RunFrames(50);
  EXPECT_NEAR(value, 0.2f, 1e-5f);
  EXPECT_EQ(unscaled, 1.0f);
  engine.GetTime().SetTimeScale(1.0);
  // The eight frames still owed finish the scaled tween, so the pause cost it no progress.
  RunFrames(8);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweensTest, CompletionRunsOnceAfterTheLastValueAndMayChainAnotherTween) {
  int completions = 0;
  float seenAtCompletion = -1.0f;
  Tween(10.0f, 0.05f, {Ease::Linear, false, [&] {
                         ++completions;
                         seenAtCompletion = value;
                         // Started from inside a completion callback, while the engine is still
                         // stepping tweens. It has no callback of its own, so the count stays at
                         // 1.
                         Tween(0.0f, 0.05f, {Ease::Linear});
                       }});
  RunFrames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seenAtCompletion, 10.0f);
  RunFrames(1);
  // One of five frames from 10 down to 0 gives 10 - 2 = 8. A tween that also stepped in the frame
  // that created it would already be further down.
  EXPECT_NEAR(value, 8.0f, 1e-4f) << "the chained tween starts in the next frame";
  RunFrames(10);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, KilledTweensStopWhereTheyAreWithoutCompletion) {
  bool completed = false;
  const TweenHandle first = Tween(1.0f, 0.1f, {Ease::Linear, false, [&] { completed = true; }});
  RunFrames(3);
  EXPECT_TRUE(engine.GetTweens().Kill(first));
  // A handle whose tween is gone is harmless to kill again and reports false.
  EXPECT_FALSE(engine.GetTweens().Kill(first));
  RunFrames(20);
  // Three of ten linear frames were run before the kill, and the value is not put back to its
  // start or moved to its end.
  EXPECT_NEAR(value, 0.3f, 1e-5f);
  EXPECT_FALSE(completed);

  // Two tweens of the same value run side by side: the second does not replace the first, so the
  // kill below counts both.
  Tween(5.0f, 1.0f);
  Tween(5.0f, 1.0f);
  GameObject& other = engine.CreateGameObject("Other");
  float otherValue = 0.0f;
  engine.GetTweens().To(other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 0.1f);
  EXPECT_EQ(engine.GetTweens().KillTweensOf(holder), 2);
  RunFrames(20);
  // Only the holder's tweens were killed; the one on the other target runs to its end.
  EXPECT_EQ(otherValue, 1.0f);
}

TEST_F(TweensTest, TweenOfADestroyedTargetEndsSilently) {
  GameObject& doomed = engine.CreateGameObject("Doomed");
  bool completed = false;
  int writes = 0;
  // The setter only counts and never touches the object, so the count shows whether the tween
  // still runs after its target is gone: one write for each of the two frames before.
  engine.GetTweens().To(doomed, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 0.1f, {Ease::Linear, false, [&] { completed = true; }});
  RunFrames(2);
  engine.DestroyImmediate(doomed);
  RunFrames(20);
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine.GetTweens().RunningCount(), 0u);
}

TEST_F(TweensTest, ZeroDurationWritesTheTargetAtTheNextStep) {
  bool completed = false;
  Tween(3.0f, 0.0f, {Ease::InOutQuad, false, [&] { completed = true; }});
  // Starting the tween writes nothing, even with no duration; the value and the completion both
  // come with the next frame.
  EXPECT_EQ(value, 0.0f);
  RunFrames(1);
  EXPECT_EQ(value, 3.0f);
  EXPECT_TRUE(completed);
}

TEST_F(TweensTest, ShortcutsMoveVolumeAlphaAndOrthographicSize) {
  auto& source = holder.AddComponent<AudioSource>();
  source.SetVolume(1.0f);
  auto& image = holder.AddComponent<Image>();
  auto& group = holder.AddComponent<CanvasGroup>();
  auto& camera = holder.AddComponent<Camera>();
  camera.SetOrthographicSize(225.0f);
  TweenVolume(source, 0.0f, 0.1f, {Ease::Linear});
  TweenAlpha(image, 0.0f, 0.1f, {Ease::Linear});
  TweenAlpha(group, 0.0f, 0.1f, {Ease::Linear});
  TweenOrthographicSize(camera, 460.0f, 0.1f, {Ease::Linear});
  RunFrames(5);
  EXPECT_NEAR(source.Volume(), 0.5f, 1e-4f);
  EXPECT_NEAR(image.Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
  // Half way from 225 to 460 is 225 + 117.5 = 342.5.
  EXPECT_NEAR(camera.OrthographicSize(), 342.5f, 1e-2f);
  RunFrames(5);
  EXPECT_EQ(source.Volume(), 0.0f);
  EXPECT_EQ(image.Alpha(), 0.0f);
  EXPECT_EQ(camera.OrthographicSize(), 460.0f);
}

}  // namespace
}  // namespace engine

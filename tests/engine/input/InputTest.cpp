/*
 * Checks the input state a game reads after each frame: keys, mouse, touches and pads. The tests
 * inject platform events, run a frame and then query Input, which folds the events, in order, into
 * held states that last and into down, up and wheel values that live for one frame. The order of
 * the Frame calls is therefore the time line of a test, and an empty Frame shows what remains once
 * no news comes in. Touches carry more state than keys, as their phase and id have to follow a
 * finger across frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class InputTest : public testing::EngineTest {
 protected:
  Input& input() { return engine.GetInput(); }

  /// Runs one frame in which the platform reports `events`.
  void Frame(std::vector<PlatformEvent> events = {}) {
    for (const PlatformEvent& event : events) engine.GetPlatform().Inject(event);
    engine.RunFrame();
  }

  struct Seen {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
  };
  std::vector<Seen> Touches() {
    std::vector<Seen> seen;
    for (std::size_t i = 0; i < input().TouchCount(); ++i) {
      const Touch& touch = input().GetTouch(i);
      seen.push_back({touch.fingerId, touch.phase, touch.position});
    }
    return seen;
  }
};

TEST_F(InputTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
  Frame({KeyChanged{Key::Space, true}});
  EXPECT_TRUE(input().GetKeyDown(Key::Space));
  EXPECT_TRUE(input().GetKey(Key::Space));
  Frame();
  EXPECT_FALSE(input().GetKeyDown(Key::Space));
  EXPECT_TRUE(input().GetKey(Key::Space));
  Frame({KeyChanged{Key::Space, false}});
  EXPECT_TRUE(input().GetKeyUp(Key::Space));
  EXPECT_FALSE(input().GetKey(Key::Space));
  Frame();
  EXPECT_FALSE(input().GetKeyUp(Key::Space));
}

TEST_F(InputTest, PressAndReleaseInOneFrameStillReportsTheDown) {
  // Both edges are kept even though the key ends the frame up, so a tap shorter than a frame is
  // not lost.
  Frame({KeyChanged{Key::E, true}, KeyChanged{Key::E, false}});
  EXPECT_TRUE(input().GetKeyDown(Key::E));
  EXPECT_TRUE(input().GetKeyUp(Key::E));
  EXPECT_FALSE(input().GetKey(Key::E));
}

TEST_F(InputTest, RepeatedDownWhileHeldIsNotANewPress) {
  Frame({KeyChanged{Key::A, true}});
  // The key is already held, so a second down event changes nothing and leaves no new edge.
  Frame({KeyChanged{Key::A, true}});
  EXPECT_FALSE(input().GetKeyDown(Key::A));
  EXPECT_TRUE(input().GetKey(Key::A));
}

TEST_F(InputTest, MouseButtonsPositionAndWheel) {
  // Events apply in order: the button's own position (11, 21) replaces the move's (10, 20), and
  // the two wheel turns add up to 1 + 2 = 3.
  Frame({MouseMoved{{10, 20}}, MouseButtonChanged{MouseButton::Right, true, {11, 21}}, MouseWheelMoved{{0, 1}},
         MouseWheelMoved{{0, 2}}});
  EXPECT_TRUE(input().GetMouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(input().GetMouseButton(MouseButton::Left));
  EXPECT_EQ(input().MousePosition(), Vector2(11, 21));
  EXPECT_EQ(input().MouseWheelDelta(), Vector2(0, 3));
  Frame();
  EXPECT_TRUE(input().GetMouseButton(MouseButton::Right));
  EXPECT_EQ(input().MouseWheelDelta(), Vector2());
}

TEST_F(InputTest, LosingFocusReleasesHeldKeysAndButtons) {
  Frame({KeyChanged{Key::Right, true}, MouseButtonChanged{MouseButton::Left, true, {}}});
  // No key-up arrives here, so the loss of focus itself has to produce the releases; otherwise
  // Right would stay held.
  Frame({FocusChanged{false}});
  EXPECT_FALSE(input().HasFocus());
  EXPECT_FALSE(input().GetKey(Key::Right));
  EXPECT_TRUE(input().GetKeyUp(Key::Right));
  EXPECT_TRUE(input().GetMouseButtonUp(MouseButton::Left));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  // The platform's id 77 is turned into the smallest free finger id, which is 0.
  Frame({TouchChanged{77, {100, 200}, TouchPhase::Began}});
  ASSERT_EQ(input().TouchCount(), 1u);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
  // Two moves in one frame merge into one: the last position counts, and the delta is measured
  // from the previous frame, (120 - 100, 190 - 200) = (20, -10).
  Frame({TouchChanged{77, {110, 195}, TouchPhase::Moved}, TouchChanged{77, {120, 190}, TouchPhase::Moved}});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(120, 190));
  EXPECT_EQ(input().GetTouch(0).deltaPosition, Vector2(20, -10));
  // An ended touch stays listed for the frame that reports it and leaves the list in the next.
  Frame({TouchChanged{77, {125, 190}, TouchPhase::Ended}});
  ASSERT_EQ(input().TouchCount(), 1u);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(125, 190));
  Frame();
  EXPECT_EQ(input().TouchCount(), 0u);
}

TEST_F(InputTest, FingerLiftedInTheFrameItLandedBeginsFirstAndEndsNextFrame) {
  // A touch has one phase per frame, so the end waits a frame rather than hide the Began.
  Frame({TouchChanged{5, {1, 1}, TouchPhase::Began}, TouchChanged{5, {3, 1}, TouchPhase::Moved},
         TouchChanged{5, {4, 1}, TouchPhase::Canceled}});
  ASSERT_EQ(input().TouchCount(), 1u);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(input().TouchCount(), 1u);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(4, 1));
  Frame();
  EXPECT_EQ(input().TouchCount(), 0u);
}

TEST_F(InputTest, FingersKeepTheirOrderAndTakeTheSmallestFreeId) {
  // 900 gets id 0 and 901 gets id 1. Once 900 has left, 902 takes the free 0 but joins at the end
  // of the list, so the order becomes 1, 0.
  Frame({TouchChanged{900, {1, 1}, TouchPhase::Began}, TouchChanged{901, {2, 2}, TouchPhase::Began}});
  Frame({TouchChanged{900, {1, 1}, TouchPhase::Ended}});
  Frame({TouchChanged{902, {3, 3}, TouchPhase::Began}});
  const auto seen = Touches();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].fingerId, 1);
  EXPECT_EQ(seen[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(seen[1].fingerId, 0);
  EXPECT_EQ(seen[1].phase, TouchPhase::Began);
}

TEST_F(InputTest, MovesOfAFingerThatNeverBeganAreIgnored) {
  Frame({TouchChanged{3, {1, 1}, TouchPhase::Moved}, TouchChanged{3, {1, 1}, TouchPhase::Ended}});
  EXPECT_EQ(input().TouchCount(), 0u);
}

TEST_F(InputTest, MouseActsAsAFingerWhenSwitchedOn) {
  Frame({MouseButtonChanged{MouseButton::Left, true, {5, 5}}});
  EXPECT_EQ(input().TouchCount(), 0u);
  Frame({MouseButtonChanged{MouseButton::Left, false, {5, 5}}});

  input().SetMouseAsTouch(true);
  Frame({MouseButtonChanged{MouseButton::Left, true, {5, 5}}});
  ASSERT_EQ(input().TouchCount(), 1u);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  // The mouse button keeps working beside the touch it makes.
  EXPECT_TRUE(input().GetMouseButtonDown(MouseButton::Left));
  Frame({MouseMoved{{9, 5}}});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input().GetTouch(0).position, Vector2(9, 5));
  Frame({MouseButtonChanged{MouseButton::Left, false, {9, 6}}});
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  // A move with no button held starts no touch.
  Frame({MouseMoved{{20, 20}}});
  EXPECT_EQ(input().TouchCount(), 0u);
}

TEST_F(InputTest, SwitchingMouseAsTouchOffCancelsTheMouseFinger) {
  input().SetMouseAsTouch(true);
  Frame({MouseButtonChanged{MouseButton::Left, true, {5, 5}}});
  Frame();
  // No frame runs after the switch: the cancel shows at once.
  input().SetMouseAsTouch(false);
  ASSERT_EQ(input().TouchCount(), 1u);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, PadButtonsAndAxesWithHotPlug) {
  Frame({PadConnected{4}, PadButtonChanged{4, PadButton::A, true}});
  EXPECT_EQ(input().PadCount(), 1u);
  EXPECT_TRUE(input().GetPadButtonDown(PadButton::A));
  Frame({PadAxisMoved{4, PadAxis::LeftX, 0.1f}});
  EXPECT_FALSE(input().GetPadButtonDown(PadButton::A));
  EXPECT_TRUE(input().GetPadButton(PadButton::A));
  EXPECT_EQ(input().GetPadAxis(PadAxis::LeftX), 0.0f) << "inside the dead zone";
  Frame({PadAxisMoved{4, PadAxis::LeftX, 1.0f}});
  EXPECT_FLOAT_EQ(input().GetPadAxis(PadAxis::LeftX), 1.0f);
  Frame({PadConnected{7}, PadAxisMoved{7, PadAxis::LeftX, -0.6f}});
  EXPECT_FLOAT_EQ(input().GetPadAxis(PadAxis::LeftX), 1.0f) << "the strongest pad wins";
  // Pad 4 takes its held A and its full stick with it, which leaves pad 7's -0.6 as the strongest.
  Frame({PadDisconnected{4}});
  EXPECT_EQ(input().PadCount(), 1u);
  EXPECT_FALSE(input().GetPadButton(PadButton::A));
  EXPECT_FLOAT_EQ(input().GetPadAxis(PadAxis::LeftX), -0.5f) << "(0.6 - 0.2) / 0.8";
}

TEST_F(InputTest, StickDeadZoneIsRadialSoADiagonalKeepsBothAxes) {
  // The length of (0.12, 0.12) is about 0.17, below the 0.2 dead zone.
  Frame({PadAxisMoved{1, PadAxis::LeftX, 0.12f}, PadAxisMoved{1, PadAxis::LeftY, 0.12f}});
  EXPECT_EQ(input().GetPadAxis(PadAxis::LeftX), 0.0f);
  Frame({PadAxisMoved{1, PadAxis::LeftX, 0.6f}, PadAxisMoved{1, PadAxis::LeftY, 0.8f}});
  // Length 1: full travel, direction kept.
  EXPECT_NEAR(input().GetPadAxis(PadAxis::LeftX), 0.6f, 1e-5f);
  EXPECT_NEAR(input().GetPadAxis(PadAxis::LeftY), 0.8f, 1e-5f);
  Frame({PadAxisMoved{1, PadAxis::TriggerLeft, 0.02f}});
  EXPECT_EQ(input().GetPadAxis(PadAxis::TriggerLeft), 0.0f);
}

}  // namespace
}  // namespace engine

/*
 * Plays injected touches through a gesture manager and compares the events it raises, written as
 * text lines, with the expected ones in their exact order. A test normally makes the manager
 * first, since one frame has to pass before it starts and a finger already down by then is not
 * tracked. Each later step queues a touch change and runs a frame, so positions and times are
 * counted in frames. The events belong to the class rather than to one manager, so the log can
 * subscribe before a manager exists and has to unsubscribe when the test ends.
 */
#include "framework/input/TavrinGestureManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/input/GestureFixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;
using testing::ElementsAre;

// %g drops trailing zeros, so 100.0f reads as "100" and expected lines stay short. Two such
// numbers, the comma and the terminator fit easily in 48 characters.
std::string At(Vector2 point) {
  char text[48];
  std::snprintf(text, sizeof text, "%g,%g", point.x, point.y);
  return text;
}

/// Every gesture event as a line, in the order they are raised.
class GestureLog {
 public:
  // The handlers capture this, so the log has to stay at one address for as long as they are
  // subscribed.
  GestureLog() {
    using M = TavrinGestureManager;
    // The order here fixes the indexes the destructor uses: a new event goes at the end, or every
    // index after it has to shift.
    _tokens = {
        M::OnFingerDownEvent.Subscribe([this](int f, Vector2 p) { Add("down", f, At(p)); }),
        M::OnFingerUpEvent.Subscribe([this](int f, Vector2 p) { Add("up", f, At(p)); }),
        M::OnTapEvent.Subscribe([this](int f, Vector2 p) { Add("tap", f, At(p)); }),
        M::OnDragBeginEvent.Subscribe([this](int f, Vector2 p, Vector2 s) { Add("begin", f, At(p) + " from " + At(s)); }),
        M::OnDragMoveEvent.Subscribe([this](int f, Vector2 p, Vector2 d) { Add("move", f, At(p) + " by " + At(d)); }),
        M::OnDragEndEvent.Subscribe([this](int f, Vector2 p) { Add("end", f, At(p)); }),
        M::OnSwipeEvent.Subscribe([this](int f, Vector2 s, SwipeDirection direction, float velocity) {
          // The direction is logged as its enum number, so an upward swipe ends in 3. The velocity
          // is kept apart because it needs a floating-point comparison rather than a text match.
          Add("swipe", f, At(s) + " " + std::to_string(static_cast<int>(direction)));
          velocities.push_back(velocity);
        }),
    };
  }
  // Each token goes back to the event that issued it. Left subscribed, the handlers would write
  // into a destroyed log when a later test raises an event.
  ~GestureLog() {
    using M = TavrinGestureManager;
    M::OnFingerDownEvent.Unsubscribe(_tokens[0]);
    M::OnFingerUpEvent.Unsubscribe(_tokens[1]);
    M::OnTapEvent.Unsubscribe(_tokens[2]);
    M::OnDragBeginEvent.Unsubscribe(_tokens[3]);
    M::OnDragMoveEvent.Unsubscribe(_tokens[4]);
    M::OnDragEndEvent.Unsubscribe(_tokens[5]);
    M::OnSwipeEvent.Unsubscribe(_tokens[6]);
  }

  std::vector<std::string> lines;
  // One entry for each "swipe" line, in the same order.
  std::vector<float> velocities;

 private:
  void Add(const char* what, int finger, const std::string& rest) {
    lines.push_back(std::string(what) + " " + std::to_string(finger) + " " + rest);
  }
  std::vector<engine::EventToken> _tokens;
};

class TavrinGestureManagerTest : public GestureTest {
 protected:
  // The direction is set before the frame runs, so it is already in place when the manager starts.
  TavrinGestureManager& MakeManager(GestureDirections direction = GestureDirections::Vertical) {
    auto& manager = engine.CreateGameObject("Gestures").AddComponent<TavrinGestureManager>();
    manager.GestureDirection = direction;
    engine.RunFrame();  // its first frame starts it
    return manager;
  }

  // Being a member of the derived fixture, it is destroyed, and so unsubscribed, before the base
  // fixture is torn down.
  GestureLog gestures;
};

// Platform finger 7 is reported as 0: the manager hands out its own numbers. The tap carries the
// position of the press, 100,100, while the up carries that of the release, 104,105; the last step
// of 1,1 raises no move of its own.
TEST_F(TavrinGestureManagerTest, AFingerThatNeverDragsGivesDownThenTapAndUp) {
  MakeManager();
  Down(7, {100, 100});
  Move(7, {103, 104});  // squared length 25: a creeping move, no drag
  Up(7, {104, 105});
  EXPECT_THAT(gestures.lines, ElementsAre("down 0 100,100", "move 0 103,104 by 3,4", "tap 0 100,100", "up 0 104,105"));
}

TEST_F(TavrinGestureManagerTest, ACancelledTouchIsReleasedLikeALiftedOne) {
  MakeManager();
  Down(7, {100, 100});
  Inject(7, {100, 100}, TouchPhase::Canceled);
  engine.RunFrame();
  EXPECT_THAT(gestures.lines, ElementsAre("down 0 100,100", "tap 0 100,100", "up 0 100,100"));
}

TEST_F(TavrinGestureManagerTest, ADragBeginsAtASquaredMovementOf40InOneFrame) {
  struct Case {
    Vector2 move;
    bool begins;
  };
  const Case cases[] = {{{6, 2}, true}, {{-2, -6}, true}, {{6.32f, 0}, false}, {{6, 1.9f}, false}, {{0, 7}, true}};
  MakeManager();
  std::int64_t finger = 1;
  for (const Case& c : cases) {
    gestures.lines.clear();
    Down(finger, {500, 500});
    Move(finger, Vector2{500, 500} + c.move);
    Up(finger, Vector2{500, 500} + c.move);
    ++finger;
    ASSERT_GE(gestures.lines.size(), 2u);
    const bool began = gestures.lines[1].rfind("begin", 0) == 0;
    EXPECT_EQ(began, c.begins) << At(c.move) << ": " << gestures.lines[1];
    EXPECT_EQ(gestures.lines[2].rfind(c.begins ? "end" : "tap", 0), 0u) << At(c.move);
  }
}

// The begin consumes the step to 100,110, so the next move is measured from there: 1,3 and not
// 1,13. On release the end comes first, then the swipe with the position of the press, then the
// up.
TEST_F(TavrinGestureManagerTest, OnlyTheDragBeginFiresInItsFrameThenMovesSinceThePreviousEvent) {
  MakeManager();
  Down(3, {100, 100});
  Move(3, {100, 110});
  Move(3, {100, 110});  // no movement: nothing
  Move(3, {101, 113});
  Up(3, {101, 113});
  EXPECT_THAT(gestures.lines, ElementsAre("down 0 100,100", "begin 0 100,110 from 100,100", "move 0 101,113 by 1,3",
                                          "end 0 101,113", "swipe 0 100,100 3", "up 0 101,113"));
}

struct SwipeCase {
  const char* name;
  GestureDirections mode;
  // Moves the clock on before the press, for rules that compare times with zero.
  int framesBeforeDown;
  // Each move's offset from the previous position, after so many idle frames.
  std::vector<std::pair<int, Vector2>> moves;
  int idleFramesBeforeRelease;
  bool swipes;
};

// Only movement along the manager's axis counts: in vertical mode a step of -5,0 followed by 5,0
// is no reversal. The pause limit is more than one second: after 63 idle frames the lift is the
// 64th frame since the move, exactly 64/64 s, and still swipes; after 70 it is the 71st and fails.
TEST_F(TavrinGestureManagerTest, SwipesFailOnReversalsAndPausesAlongTheirAxisOnly) {
  using enum GestureDirections;
  // A frame is 1/64 s; 70 frames are more than a second.
  const SwipeCase cases[] = {
      {"straight up", Vertical, 0, {{0, {0, 10}}, {0, {0, 10}}}, 0, true},
      {"back down", Vertical, 0, {{0, {0, 10}}, {0, {0, -1}}}, 0, false},
      {"sideways wobble", Vertical, 0, {{0, {0, -10}}, {0, {-5, 0}}, {0, {5, 0}}}, 0, true},
      {"moves again after a pause", Vertical, 0, {{0, {0, 10}}, {70, {0, 10}}}, 0, false},
      {"lifted after a pause", Vertical, 0, {{0, {0, 10}}}, 70, false},
      {"lifted just inside a second", Vertical, 0, {{0, {0, 10}}}, 63, true},
      // The record's last move time starts at 0: a creep before the drag, once the
      // clock is past a second, fails the swipe.
      {"creeps after the first second", Vertical, 70, {{0, {1, 1}}, {0, {0, 10}}}, 0, false},
      {"straight right", Horizontal, 0, {{0, {10, 0}}, {0, {10, 0}}}, 0, true},
      {"right then back", Horizontal, 0, {{0, {10, 0}}, {0, {-1, 0}}}, 0, false},
      {"right with vertical wobble", Horizontal, 0, {{0, {10, 0}}, {0, {0, -5}}}, 0, true},
  };
  for (const SwipeCase& c : cases) {
    // Each case needs its own manager, as the direction differs and no record of an earlier finger
    // may carry over.
    TavrinGestureManager& manager = MakeManager(c.mode);
    RunFrames(c.framesBeforeDown);
    gestures.lines.clear();
    Vector2 at{400, 400};
    Down(1, at);
    for (const auto& [idle, offset] : c.moves) {
      // Move runs a frame itself, so an idle count of 0 puts the moves in consecutive frames.
      RunFrames(idle);
      at += offset;
      Move(1, at);
    }
    RunFrames(c.idleFramesBeforeRelease);
    Up(1, at);
    const bool swiped = std::any_of(gestures.lines.begin(), gestures.lines.end(),
                                    [](const std::string& line) { return line.rfind("swipe", 0) == 0; });
    EXPECT_EQ(swiped, c.swipes) << c.name;
    // The last line is the up; the one before it is the swipe, or the drag's end when the swipe
    // failed.
    EXPECT_EQ(gestures.lines.end()[-2].rfind(c.swipes ? "swipe" : "end", 0), 0u) << c.name;
    // Removed at once, because a manager made while another lives is destroyed as a duplicate.
    engine.DestroyImmediate(manager.GetGameObject());
  }
}

TEST_F(TavrinGestureManagerTest, SwipeVelocityIsTheHorizontalDisplacementPerSecond) {
  MakeManager();
  Down(1, {100, 100});
  Move(1, {110, 200});
  Move(1, {120, 300});
  Up(1, {120, 300});
  // Down to release took three frames of 1/64 s.
  ASSERT_EQ(gestures.velocities.size(), 1u);
  EXPECT_FLOAT_EQ(gestures.velocities[0], 20.0f / (3.0f / 64.0f));
  EXPECT_EQ(gestures.lines[4], "swipe 0 100,100 3");
}

// Events are grouped by finger: the tap and up of finger 0 precede those of finger 1. The third
// finger becomes 2, as the numbers released in that same frame are not reused for it.
TEST_F(TavrinGestureManagerTest, FingersLiftedInTheSameFrameAreAllReleased) {
  TavrinGestureManager& manager = MakeManager();
  Inject(1, {100, 100}, TouchPhase::Began);
  Inject(2, {900, 100}, TouchPhase::Began);
  engine.RunFrame();
  Inject(1, {100, 100}, TouchPhase::Ended);
  Inject(2, {900, 100}, TouchPhase::Ended);
  Inject(3, {500, 500}, TouchPhase::Began);  // listed after both: tracked all the same
  engine.RunFrame();
  EXPECT_THAT(gestures.lines, ElementsAre("down 0 100,100", "down 1 900,100", "tap 0 100,100", "up 0 100,100",
                                          "tap 1 900,100", "up 1 900,100", "down 2 500,500"));
  EXPECT_EQ(manager.Touches().size(), 1u);
  EXPECT_TRUE(manager.Touches().at(2).IsTouchDown);
}

// The untracked finger uses up no number either: its next press, under the same platform id, is
// reported as 0.
TEST_F(TavrinGestureManagerTest, AFingerDownBeforeTheManagerStartedIsNeverTracked) {
  Inject(1, {100, 100}, TouchPhase::Began);
  engine.RunFrame();
  MakeManager();
  Move(1, {100, 200});
  Up(1, {100, 200});
  Down(1, {50, 50});
  EXPECT_THAT(gestures.lines, ElementsAre("down 0 50,50"));
}

TEST_F(TavrinGestureManagerTest, OnlyTheOnDemandEventsMakeAManager) {
  const auto plain = TavrinGestureManager::OnTapEvent.Subscribe([](int, Vector2) {});
  // The log's seven subscriptions and the one above all use the plain entries, so there is still
  // no manager.
  EXPECT_EQ(engine.FindObject(TavrinGestureManager::OBJECT_NAME), nullptr);
  int taps = 0;
  const auto onDemand = TavrinGestureManager::OnTap.Subscribe([&](int, Vector2) { ++taps; });
  engine::GameObject* object = engine.FindObject(TavrinGestureManager::OBJECT_NAME);
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->GetComponent<TavrinGestureManager>(), nullptr);
  EXPECT_EQ(object->GetComponent<TavrinGestureManager>()->GestureDirection, GestureDirections::Vertical);

  // Switched off from outside, it is switched on again by the next on-demand subscription.
  object->SetActive(false);
  const auto again = TavrinGestureManager::OnFingerUp.Subscribe([](int, Vector2) {});
  EXPECT_TRUE(object->IsActiveSelf());

  // The manager made on demand also needs a frame to start before it can track a press.
  engine.RunFrame();
  Down(1, {10, 10});
  Up(1, {10, 10});
  EXPECT_EQ(taps, 1);
  // Either entry removes from the same list.
  TavrinGestureManager::OnTapEvent.Unsubscribe(onDemand);
  TavrinGestureManager::OnTap.Unsubscribe(plain);
  TavrinGestureManager::OnFingerUpEvent.Unsubscribe(again);
  // The manager still runs, so an unchanged count shows that the handler was removed.
  Down(2, {10, 10});
  Up(2, {10, 10});
  EXPECT_EQ(taps, 1);
}

TEST_F(TavrinGestureManagerTest, ASecondManagerWarnsAndDestroysItsObjectAtOnce) {
  TavrinGestureManager& first = MakeManager();
  engine::GameObject& second = engine.CreateGameObject("Second");
  // The weak reference is taken beforehand, because the object is destroyed inside AddComponent
  // and the plain reference then dangles.
  const engine::Ref<engine::GameObject> secondRef = second.GetRef();
  second.AddComponent<TavrinGestureManager>();
  EXPECT_TRUE(log.Contains("][Warning]: TavrinGestureManager: DUPLICATE GESTURE MANAGER; MIGHT NEED CHECKING!"));
  EXPECT_TRUE(secondRef.IsEmpty());

  // With the first gone, the next on-demand subscription makes a fresh one.
  engine.DestroyImmediate(first.GetGameObject());
  const auto token = TavrinGestureManager::OnSwipe.Subscribe([](int, Vector2, SwipeDirection, float) {});
  EXPECT_NE(engine.FindObject(TavrinGestureManager::OBJECT_NAME), nullptr);
  TavrinGestureManager::OnSwipeEvent.Unsubscribe(token);
}

TEST_F(TavrinGestureManagerTest, OnAPhoneBuildTheMouseActsAsOneFinger) {
  // Set before the manager is made, so that it starts up as on a phone.
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  MakeManager();
  EXPECT_TRUE(engine.GetInput().IsMouseAsTouch());
  engine.GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, true, {300, 200}});
  engine.RunFrame();
  engine.GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, false, {300, 200}});
  engine.RunFrame();
  EXPECT_THAT(gestures.lines, ElementsAre("down 0 300,200", "tap 0 300,200", "up 0 300,200"));
}

TEST_F(TavrinGestureManagerTest, OnADesktopTheMouseIsNotRead) {
  MakeManager();
  EXPECT_FALSE(engine.GetInput().IsMouseAsTouch());
  engine.GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, true, {300, 200}});
  engine.RunFrame();
  // The press alone would have logged a down if the mouse were read as a finger.
  EXPECT_TRUE(gestures.lines.empty());
}

}  // namespace

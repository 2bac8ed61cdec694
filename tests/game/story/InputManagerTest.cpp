// The game input: the stronger of keyboard and stick walks Jonas, "Talk" reaches the zone
// he stands in, and the one switch gates it all, showing and hiding the stick; the pause
// holds the switch off and gives back the value last written under it.
#include "game/story/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "framework/input/TavrinJoystick.h"
#include "tests/game/story/JonasFixture.h"

namespace {

using engine::Key;
using engine::Vector2;

// Drives the static InputManager against a real husband and, where a test loads it, the on-screen
// stick. A key goes in through SetKey and an engine frame runs before InputManager::Update reads
// it, so the tests compare his position around that update. Movement needs both Initialize and the
// switch set on, which StartGame does in one go. The tests of the switch and the pause look at the
// stick's frame object and the log instead, and several of them run without a husband.
class InputManagerTest : public JonasTest {
 protected:
  // Two objects hidden for different reasons: the switch and the pause hide FRAME, while an update
  // without a husband hides STICK inside it.
  static constexpr const char* STICK = "StoryJoystick/Frame/Stick";
  static constexpr const char* FRAME = "StoryJoystick/Frame";

  /// The stick "Game", its centre at the screen point (640, 360).
  TavrinJoystick& LoadStick() {
    LoadScene("StoryJoystick");
    return Find<TavrinJoystick>(STICK);
  }

  /// The husband standing well away from everything, with game input running.
  Husband& StartGame() {
    // The far position keeps the zones and the stick's scene out of his way, so a step is cut
    // short by nothing but the input under test.
    Husband& husband = SpawnHusband({1000, 1000});
    InputManager::Initialize();
    InputManager::SetIsGameInputEnabled(true);
    return husband;
  }

  /// The game input of the frame that has just run, and the step it gave him.
  Vector2 InputStep(const Husband& husband) {
    // No engine frame runs between the two readings, so the difference comes from this one update.
    // The caller runs the frame that takes in the injected keys first.
    const Vector2 from = Position(husband);
    InputManager::Update();
    return Position(husband) - from;
  }

  // The finger goes down on the centre and then moves, so the deflection is measured from the
  // middle: {0, 80} ends at the screen point (640, 440).
  static void Push(TavrinJoystick& stick, Vector2 deflection) {
    stick.RegisterFinger({640, 360});
    stick.RegisterFingerMovement({640 + deflection.x, 360 + deflection.y});
  }
};

// Sources are compared by length. Right alone and a stick 80 up both give 1, a tie. Two keys give
// (1, 1), about 1.41, which is not scaled down to 1 and so beats the full stick.
TEST_F(InputManagerTest, TheStrongerSourceWinsTheFrameAndATieGoesToTheStick) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool stickHeld;
    Vector2 deflection;
    Vector2 expectedStep;
  };
  // A deflection of 80 is a full step, as the row with the stick alone shows: -80 across gives
  // -STEP_X. One of 20 counts as no input, so the keyboard wins there with its full step.
  const std::vector<Case> cases = {
      {"keyboard right, stick up: equal, the stick wins", {Key::Right}, true, {0, 80}, {0, STEP_Y}},
      {"keyboard diagonal beats the stick up", {Key::Right, Key::Up}, true, {0, 80}, {STEP_X, STEP_Y}},
      {"keyboard diagonal beats a diagonal stick", {Key::Right, Key::Up}, true, {-60, -60}, {STEP_X, STEP_Y}},
      {"the stick alone", {}, true, {-80, 0}, {-STEP_X, 0}},
      {"the keyboard alone, stick released", {Key::Up}, false, {}, {0, STEP_Y}},
      {"the keyboard over a stick in its dead zone", {Key::Right}, true, {0, 20}, {STEP_X, 0}},
      {"both at rest", {}, false, {}, {0, 0}},
  };
  TavrinJoystick& stick = LoadStick();
  Husband& husband = StartGame();
  for (const Case& c : cases) {
    for (Key key : c.keys) SetKey(key, true);
    engine.RunFrame();
    // The finger is placed after the frame and read by the update straight away, with no further
    // frame between.
    if (c.stickHeld) Push(stick, c.deflection);
    const Vector2 step = InputStep(husband);
    EXPECT_NEAR(step.x, c.expectedStep.x, 1e-4f) << c.name;
    EXPECT_NEAR(step.y, c.expectedStep.y, 1e-4f) << c.name;
    EXPECT_EQ(husband.IsWalking(), c.expectedStep != Vector2{}) << c.name;
    // Keys and finger are let go and one more frame runs, so the next row starts from rest. He is
    // not put back, because the steps are measured relative to where he stands.
    for (Key key : c.keys) SetKey(key, false);
    stick.ReleaseFinger();
    engine.RunFrame();
  }
}

// No stick scene is loaded, so the lookup gives null and the update has to work from the keyboard
// alone.
TEST_F(InputManagerTest, WithoutAStickTheKeyboardAloneWalksHim) {
  Husband& husband = StartGame();
  EXPECT_EQ(InputManager::Joystick(), nullptr);
  SetKey(Key::Left, true);
  engine.RunFrame();
  EXPECT_NEAR(InputStep(husband).x, -STEP_X, 1e-4f);
}

TEST_F(InputManagerTest, SwitchingOffStopsHimAndHidesTheStickInTheSameCall) {
  LoadStick();
  engine::GameObject& frame = Find(FRAME);
  Husband& husband = StartGame();
  SetKey(Key::Right, true);
  GameFrame();
  ASSERT_TRUE(husband.IsWalking());
  ASSERT_TRUE(frame.IsActiveSelf());

  // The checks below follow without a frame or an update, so the call itself must stop him, clear
  // the animator's flag and hide the frame. Otherwise he would go on walking on the spot during a
  // conversation.
  InputManager::SetIsGameInputEnabled(false);
  EXPECT_FALSE(husband.IsWalking());
  EXPECT_FALSE(husband.GetComponent<engine::Animator>()->GetBool("IsWalking"));
  EXPECT_FALSE(frame.IsActiveSelf());
  EXPECT_EQ(LogCount("GameInput: False"), 1);

  // The key is still held, but nothing is read while the switch is off.
  EXPECT_EQ(InputStep(husband), (Vector2{0, 0}));
  InputManager::SetIsGameInputEnabled(true);
  EXPECT_TRUE(frame.IsActiveSelf());
}

// A write counts as a change only when it differs from the current value. The switch starts off,
// so the first write of false must leave no line of either kind in the log.
TEST_F(InputManagerTest, WritingTheCurrentValueLogsNothingAndRunsNoStep) {
  LoadStick();
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  InputManager::SetIsGameInputEnabled(false);
  EXPECT_EQ(LogCount("GameInput:"), 0);

  InputManager::SetIsGameInputEnabled(true);
  engine::GameObject& frame = Find(FRAME);
  // Hidden by hand as a marker: if the repeated write of true ran the showing step again, the
  // frame would be active afterwards.
  frame.SetActive(false);
  InputManager::SetIsGameInputEnabled(true);
  EXPECT_EQ(LogCount("GameInput: True"), 1);
  EXPECT_FALSE(frame.IsActiveSelf()) << "a second write shows nothing again";
  InputManager::SetIsGameInputEnabled(false);
  InputManager::SetIsGameInputEnabled(false);
  EXPECT_EQ(LogCount("GameInput: False"), 1);
}

// The switch alone is not enough to read input. The key stays down throughout, so Initialize is
// the one thing that changes between the step of zero and the step of STEP_X.
TEST_F(InputManagerTest, NothingIsReadBeforeInitialize) {
  Husband& husband = SpawnHusband({0, 0});
  InputManager::SetIsGameInputEnabled(true);
  SetKey(Key::Right, true);
  engine.RunFrame();
  EXPECT_EQ(InputStep(husband), (Vector2{0, 0}));
  InputManager::Initialize();
  EXPECT_NEAR(InputStep(husband).x, STEP_X, 1e-4f);
}

TEST_F(InputManagerTest, InitializeWithoutTheSchedulerObjectIsLoggedAndReadsNothing) {
  // The object has to be gone before Initialize looks for it. The failure is logged once, and
  // switching on afterwards does not make up for it.
  engine.DestroyImmediate(Find("TavrinScheduler"));
  Husband& husband = SpawnHusband({0, 0});
  InputManager::Initialize();
  InputManager::SetIsGameInputEnabled(true);
  EXPECT_EQ(LogCount("InputManager: Initialize: there is no scheduler object"), 1);
  SetKey(Key::Right, true);
  engine.RunFrame();
  EXPECT_EQ(InputStep(husband), (Vector2{0, 0}));
}

TEST_F(InputManagerTest, TalkReachesTheActiveZoneOnceAPressAndOnlyWhileInputIsOn) {
  LoadScene("StoryZones");
  Husband& husband = StartGame();
  SetKey(Key::Space, true);
  GameFrame();
  EXPECT_TRUE(TakeJournal().empty()) << "no zone: nothing to talk to";
  // Released for a frame, so that the next time the key goes down counts as a new press.
  SetKey(Key::Space, false);
  GameFrame();

  // Teleport runs two frames, so the zone has reported him before the journal is read. Reading
  // also empties it, which leaves the next check with the interaction alone.
  Teleport(husband, {-50, 0});
  ASSERT_EQ(TakeJournal(), (std::vector<std::string>{"Zone A enter Left"}));
  SetKey(Key::Space, true);
  GameFrame();
  GameFrame();  // still held: no new press
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Zone A interact"}));
  SetKey(Key::Space, false);
  GameFrame();

  // The key was let go before this, so the press below is a fresh one and the empty journal is due
  // to the switch, not to a key still held.
  InputManager::SetIsGameInputEnabled(false);
  SetKey(Key::Space, true);
  GameFrame();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(InputManagerTest, WithoutAHusbandTheStickItselfIsHiddenEveryFrame) {
  LoadStick();
  InputManager::Initialize();
  InputManager::SetIsGameInputEnabled(true);
  engine::GameObject& stick = Find(STICK);
  GameFrame();
  EXPECT_FALSE(stick.IsActiveSelf());
  EXPECT_TRUE(Find(FRAME).IsActiveSelf()) << "the frame stays";
  // Shown again by hand to prove that the hiding is repeated by the next update and is not a
  // single step at the start.
  stick.SetActive(true);
  GameFrame();
  EXPECT_FALSE(stick.IsActiveSelf());
}

// Each pointer is compared with the stick of its own load, not with the other one: a new stick may
// be given the address of the old. Between the loads the lookup must give null and not the
// destroyed stick.
TEST_F(InputManagerTest, TheStickIsLookedUpAgainOnceTheKeptOneIsGone) {
  const TavrinJoystick* first = &LoadStick();
  EXPECT_EQ(InputManager::Joystick(), first);
  ASSERT_TRUE(engine.Scenes().UnloadScene("StoryJoystick"));
  EXPECT_EQ(InputManager::Joystick(), nullptr);
  const TavrinJoystick* second = &LoadStick();
  EXPECT_EQ(InputManager::Joystick(), second);
}

// The value given back is the last one written under the pause, or the one from before it if there
// was none. With on before and then true, false written, the end gives off; with off before and
// true written, it gives on.
TEST_F(InputManagerTest, ThePauseHoldsTheSwitchOffAndGivesBackTheLatestValueWrittenUnderIt) {
  struct Case {
    const char* name;
    bool before;
    std::vector<bool> writtenUnderThePause;
    bool after;
  };
  const std::vector<Case> cases = {
      {"on, nothing written: on again", true, {}, true},
      {"off, nothing written: still off", false, {}, false},
      {"a load finished and a conversation began: off", true, {true, false}, false},
      {"an act was shown: on", false, {true}, true},
  };
  LoadStick();
  engine::GameObject& frame = Find(FRAME);
  for (const Case& c : cases) {
    // Sets the starting value anew, since the row before leaves the switch at its own result.
    InputManager::SetIsGameInputEnabled(c.before);
    InputManager::BeginPause();
    EXPECT_TRUE(InputManager::IsPaused()) << c.name;
    EXPECT_FALSE(InputManager::IsGameInputEnabled()) << c.name;
    EXPECT_FALSE(frame.IsActiveSelf()) << c.name;
    for (bool value : c.writtenUnderThePause) {
      InputManager::SetIsGameInputEnabled(value);
      EXPECT_FALSE(InputManager::IsGameInputEnabled()) << c.name << ": the switch stays off under the pause";
    }
    InputManager::EndPause();
    EXPECT_FALSE(InputManager::IsPaused()) << c.name;
    EXPECT_EQ(InputManager::IsGameInputEnabled(), c.after) << c.name;
    EXPECT_EQ(frame.IsActiveSelf(), c.after) << c.name;
  }
}

TEST_F(InputManagerTest, UnderThePauseNothingIsReadAndHeIsStopped) {
  Husband& husband = StartGame();
  SetKey(Key::Right, true);
  GameFrame();
  ASSERT_TRUE(husband.IsWalking());
  InputManager::BeginPause();
  EXPECT_FALSE(husband.IsWalking());
  // This write is kept for the end of the pause and must not start the reading early, though the
  // key is still down.
  InputManager::SetIsGameInputEnabled(true);
  EXPECT_EQ(InputStep(husband), (Vector2{0, 0}));
  InputManager::EndPause();
  EXPECT_NEAR(InputStep(husband).x, STEP_X, 1e-4f);
}

// One end closes the pause however often it was begun. The second begin finds the switch already
// off; if it stored that, the end would give back off and the input would stay dead.
TEST_F(InputManagerTest, ASecondBeginKeepsTheValueOfTheFirstAndAnEndWithoutABeginDoesNothing) {
  InputManager::SetIsGameInputEnabled(true);
  // With no pause open there is no stored value to give back, so the switch must keep the on it
  // has.
  InputManager::EndPause();
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  InputManager::BeginPause();
  InputManager::BeginPause();
  InputManager::EndPause();
  EXPECT_TRUE(InputManager::IsGameInputEnabled()) << "not the off of the pause itself";
  EXPECT_FALSE(InputManager::IsPaused());
}

}  // namespace

/*
 * Runs the whole path from a touch to a stick: injected fingers go through the gesture manager,
 * the joystick manager ties each pressing finger to the stick under it, and the stick turns the
 * drag into a direction. The stick is loaded before the fingers that should hold it, since loading
 * registers it and brings the gesture manager to life. Positions are offsets from the stick's
 * centre, with y growing upwards. The registry is static, so the fixture resets it before each
 * test.
 */
#include "framework/input/TavrinJoystickManager.h"

#include <gtest/gtest.h>

#include "framework/input/JoystickFixture.h"
#include "framework/input/TavrinGestureManager.h"

namespace {

using engine::Vector2;
using D = TavrinJoystickDirection;

class TavrinJoystickManagerTest : public JoystickTest {};

TEST_F(TavrinJoystickManagerTest, AFingerOnTheStickDragsItAndItsLiftReleasesIt) {
  TavrinJoystick& stick = LoadStick();
  EXPECT_TRUE(log.Contains("][Development]: TavrinJoystickManager: RegisterJoystick; Game!"));
  EXPECT_EQ(TavrinJoystickManager::GetJoystick("Game"), &stick);
  ASSERT_NE(engine.FindObject(TavrinGestureManager::OBJECT_NAME), nullptr);

  Down(1, Screen(10, 10));
  EXPECT_EQ(TavrinJoystickManager::ActiveJoysticks().size(), 1u);
  // The move that begins the drag is no drag move: the stick follows from the next one.
  Move(1, Screen(10, 60));
  EXPECT_EQ(stick.PressingDirection(), D::None);
  // 70 to the left is past the dead zone of 35, so the direction is Left.
  Move(1, Screen(-70, 0));
  EXPECT_EQ(stick.PressingDirection(), D::Left);
  Up(1, Screen(-70, 0));
  EXPECT_EQ(stick.PressingDirection(), D::None);
  EXPECT_TRUE(TavrinJoystickManager::ActiveJoysticks().empty());
}

TEST_F(TavrinJoystickManagerTest, PressesOutsideEveryStickOrWithGameInputOffAreIgnored) {
  TavrinJoystick& stick = LoadStick();
  // The touch area reaches 150 to either side of the centre, so 400 is well outside.
  Down(1, Screen(400, 0));
  EXPECT_TRUE(TavrinJoystickManager::ActiveJoysticks().empty());
  Up(1, Screen(400, 0));

  bool gameInput = false;
  // The switch is asked again at a later press, so changing the local variable is enough to let
  // finger 3 in.
  TavrinJoystickManager::SetGameInputSwitch([&] { return gameInput; });
  Down(2, Screen(0, 0));
  EXPECT_TRUE(TavrinJoystickManager::ActiveJoysticks().empty());
  // A finger whose press was ignored does not take hold later, though 80 and 90 are both beyond
  // the dead zone.
  Move(2, Screen(0, 80));
  Move(2, Screen(0, 90));
  EXPECT_EQ(stick.PressingDirection(), D::None);
  Up(2, Screen(0, 90));

  gameInput = true;
  Down(3, Screen(0, 0));
  EXPECT_EQ(TavrinJoystickManager::ActiveJoysticks().size(), 1u);
}

// The active list counts holding fingers, not sticks, so one stick gives two entries. Lifting
// finger 1 resets the stick even though finger 2 was the one dragging it.
TEST_F(TavrinJoystickManagerTest, TwoFingersHoldOneStickAndTheFirstToLiftReleasesIt) {
  TavrinJoystick& stick = LoadStick();
  Down(1, Screen(-20, 0));
  Down(2, Screen(20, 0));
  EXPECT_EQ(TavrinJoystickManager::ActiveJoysticks().size(), 2u);
  Move(2, Screen(20, 60));
  Move(2, Screen(20, 90));
  EXPECT_EQ(stick.PressingDirection(), D::Top);
  Up(1, Screen(-20, 0));
  EXPECT_EQ(stick.PressingDirection(), D::None);
  // The other finger still holds it and moves it again.
  Move(2, Screen(90, 0));
  EXPECT_EQ(stick.PressingDirection(), D::Right);
}

// Both lifts arrive in the same frame, so handling the first must not stop the second from being
// let go.
TEST_F(TavrinJoystickManagerTest, TwoFingersLiftedInOneFrameBothLetGo) {
  TavrinJoystick& stick = LoadStick();
  Down(1, Screen(-20, 0));
  Down(2, Screen(20, 0));
  Move(2, Screen(20, 60));
  Move(2, Screen(20, 90));
  Inject(1, Screen(-20, 0), engine::TouchPhase::Ended);
  Inject(2, Screen(20, 90), engine::TouchPhase::Ended);
  engine.RunFrame();
  EXPECT_TRUE(TavrinJoystickManager::ActiveJoysticks().empty());
  EXPECT_EQ(stick.PressingVector(), (Vector2{}));
}

// The registry keeps one stick per id, the latest. Destroying the first still clears the id,
// although the entry pointed to the second.
TEST_F(TavrinJoystickManagerTest, ASecondStickWithTheSameIdReplacesTheFirstUntilEitherGoes) {
  TavrinJoystick& first = LoadStick("", "Game", "First");
  TavrinJoystick& second = LoadStick("", "Game", "Second");
  EXPECT_TRUE(log.Contains("][Warning]: Joystick with id Game was already registered!"));
  EXPECT_EQ(TavrinJoystickManager::GetJoystick("Game"), &second);
  EXPECT_EQ(TavrinJoystickManager::GetJoystick("Other"), nullptr);

  // Two parents up from the stick is the scene's root object, so its whole canvas goes.
  engine.DestroyImmediate(*first.GetGameObject().Parent()->Parent());
  EXPECT_EQ(TavrinJoystickManager::GetJoystick("Game"), nullptr);
  // The registry holds no stick now, so it lets go of the gestures although one stick lives.
  EXPECT_TRUE(log.Contains("TavrinJoystickManager: DeactivateHandlers!"));
}

TEST_F(TavrinJoystickManagerTest, AStickDestroyedWhileHeldLeavesNoFingerBehind) {
  TavrinJoystick& stick = LoadStick();
  Down(1, Screen(0, 0));
  Move(1, Screen(0, 50));
  // From here on the stick reference dangles and must not be read.
  engine.DestroyImmediate(*engine.FindObject("Sticks"));
  EXPECT_TRUE(TavrinJoystickManager::ActiveJoysticks().empty());
  (void)stick;
  // Its later moves and its lift, and a new stick taken by the same finger id, are fine.
  Move(1, Screen(0, 90));
  Up(1, Screen(0, 90));
  TavrinJoystick& again = LoadStick("", "Game", "Again");
  Down(4, Screen(0, 0));
  Move(4, Screen(0, 60));
  Move(4, Screen(0, 90));
  EXPECT_EQ(again.PressingDirection(), D::Top);
}

TEST_F(TavrinJoystickManagerTest, SwitchedOffItFollowsNoGesturesAndTheHandlersAreNeverDoubled) {
  // Switched off and on with no stick: subscribed; the first stick must not subscribe again.
  TavrinJoystickManager::SetIsInputEnabled(false);
  TavrinJoystickManager::SetIsInputEnabled(true);
  TavrinJoystick& stick = LoadStick();
  TavrinJoystickManager::SetIsInputEnabled(false);
  Down(1, Screen(0, 0));
  EXPECT_TRUE(TavrinJoystickManager::ActiveJoysticks().empty());
  // The ignored finger is lifted before input returns, so only finger 2 can take the stick.
  Up(1, Screen(0, 0));

  TavrinJoystickManager::SetIsInputEnabled(true);
  Down(2, Screen(0, 0));
  // This step of 60 begins the drag; the next one, to 90 below the centre, gives Bottom.
  Move(2, Screen(0, -60));
  Move(2, Screen(0, -90));
  EXPECT_EQ(stick.PressingDirection(), D::Bottom);
}

}  // namespace

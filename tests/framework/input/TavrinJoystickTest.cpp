/*
 * Drives a joystick with touches, moves and releases, and checks what it reports and where its
 * knob is drawn. A typical test loads a stick, registers a finger at an offset from the centre
 * through Screen, then reads direction, distance, vector, angle or knob position. The expected
 * values rest on three zones: under 35 nothing is reported, from 35 to 100 the knob follows the
 * finger, and past 100 it is held on the circle. The glide and the fades advance with engine
 * frames, so those tests count frames.
 */
#include "framework/input/TavrinJoystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/input/JoystickFixture.h"

namespace {

using engine::Vector2;
using D = TavrinJoystickDirection;

// Sectors are 45 degrees wide, centred on the multiples of 45, and include their lower bound:
// 22.49 is still Right and 22.5 is TopRight. Right wraps around zero, taking 337.5 up to 360 and 0
// up to 22.5.
TEST(TavrinJoystickDirection, EachAngleFallsInItsSectorBoundariesCountingForTheNext) {
  struct Case {
    float angle;
    D direction;
  };
  const Case cases[] = {
      {0.0f, D::Right},      {22.49f, D::Right},       {22.5f, D::TopRight},   {45.0f, D::TopRight},
      {67.5f, D::Top},       {90.0f, D::Top},          {112.5f, D::TopLeft},   {157.49f, D::TopLeft},
      {157.5f, D::Left},     {180.0f, D::Left},        {202.5f, D::BottomLeft}, {247.5f, D::Bottom},
      {270.0f, D::Bottom},   {292.5f, D::BottomRight}, {337.49f, D::BottomRight}, {337.5f, D::Right},
      {350.0f, D::Right},    {359.99f, D::Right},
  };
  for (const Case& c : cases) EXPECT_EQ(TavrinJoystick::DirectionOf(c.angle), c.direction) << c.angle;
}

class TavrinJoystickTest : public JoystickTest {};

TEST_F(TavrinJoystickTest, ReportsTheAngleSectorAndUnitVectorOfTheDeflection) {
  struct Case {
    float degrees;
    D direction;
  };
  const Case cases[] = {{0, D::Right},       {90, D::Top},   {270, D::Bottom},       {180, D::Left},
                        {350, D::Right},     {45, D::TopRight}, {200, D::Left},      {300, D::BottomRight},
                        {250, D::Bottom},    {120, D::TopLeft}};
  TavrinJoystick& stick = LoadStick();
  stick.RegisterFinger(Screen(0, 0));
  for (const Case& c : cases) {
    const float radians = c.degrees * std::numbers::pi_v<float> / 180.0f;
    // A push of 80 lies between the dead zone of 35 and the radius of 100, so neither limit alters
    // the reading and the distance must come back as 80.
    const Vector2 push{80.0f * std::cos(radians), 80.0f * std::sin(radians)};
    stick.RegisterFingerMovement(Screen(push.x, push.y));
    EXPECT_NEAR(stick.PressingAngle(), c.degrees, 0.01f) << c.degrees;
    EXPECT_EQ(stick.PressingDirection(), c.direction) << c.degrees;
    EXPECT_NEAR(stick.PressingDistance(), 80.0f, 0.01f) << c.degrees;
    EXPECT_NEAR(stick.PressingVector().x, std::cos(radians), 1e-4f) << c.degrees;
    EXPECT_NEAR(stick.PressingVector().y, std::sin(radians), 1e-4f) << c.degrees;
    // Within the radius the knob stays under the finger.
    EXPECT_NEAR(Knob(stick).x, push.x, 1e-3f) << c.degrees;
    EXPECT_NEAR(Knob(stick).y, push.y, 1e-3f) << c.degrees;
  }
}

TEST_F(TavrinJoystickTest, ADeflectionOfExactlyTheDeadZoneDistanceCounts) {
  TavrinJoystick& stick = LoadStick();
  stick.RegisterFinger(Screen(0, 35));
  EXPECT_EQ(stick.PressingDirection(), D::Top);
  EXPECT_FLOAT_EQ(stick.PressingDistance(), 35.0f);
  EXPECT_EQ(stick.PressingVector(), (Vector2{0, 1}));

  // Just inside it reports nothing, the knob goes to the centre and the angle stays.
  stick.RegisterFingerMovement(Screen(0, 34.5f));
  EXPECT_EQ(stick.PressingDirection(), D::None);
  EXPECT_EQ(stick.PressingDistance(), 0.0f);
  EXPECT_EQ(stick.PressingVector(), (Vector2{}));
  EXPECT_EQ(Knob(stick), (Vector2{}));
  EXPECT_FLOAT_EQ(stick.PressingAngle(), 90.0f);
}

TEST_F(TavrinJoystickTest, BeyondTheRadiusTheKnobStaysOnTheCircleAndTheDistanceReads60) {
  TavrinJoystick& stick = LoadStick();
  stick.RegisterFinger(Screen(-300, 0));
  // The finger is 300 away and the knob is held at 100 in the same direction, but the distance
  // reads the fixed clamped value, neither 300 nor 100.
  EXPECT_EQ(stick.PressingDistance(), TavrinJoystick::CLAMPED_DISTANCE);
  EXPECT_EQ(Knob(stick), (Vector2{-100, 0}));
  EXPECT_EQ(stick.PressingDirection(), D::Left);
  // Exactly on the circle is still within it.
  stick.RegisterFingerMovement(Screen(0, -100));
  EXPECT_FLOAT_EQ(stick.PressingDistance(), 100.0f);
}

TEST_F(TavrinJoystickTest, ReleasedTheKnobGlidesBackIn23StepsAndSnapsInThe24th) {
  TavrinJoystick& stick = LoadStick();
  stick.RegisterFinger(Screen(80, 0));
  stick.ReleaseFinger();
  EXPECT_EQ(stick.PressingDirection(), D::None);
  EXPECT_EQ(stick.PressingVector(), (Vector2{}));
  EXPECT_EQ(stick.PressingAngle(), 0.0f);
  // The first step, taken at once, moves nothing.
  float previous = Knob(stick).x;
  EXPECT_EQ(previous, 80.0f);
  // The release has already taken step 1, so frames 1 to 22 take steps 2 to 23, each bringing the
  // knob strictly nearer. Frame 23, after the loop, takes the 24th step, which lands exactly on
  // the centre.
  for (int frame = 1; frame <= 22; ++frame) {
    engine.RunFrame();
    EXPECT_LT(Knob(stick).x, previous) << "frame " << frame;
    EXPECT_GT(Knob(stick).x, 0.0f) << "frame " << frame;
    previous = Knob(stick).x;
  }
  engine.RunFrame();
  EXPECT_EQ(Knob(stick), (Vector2{}));
}

TEST_F(TavrinJoystickTest, GrabbingItAgainStopsTheGlide) {
  TavrinJoystick& stick = LoadStick();
  stick.RegisterFinger(Screen(80, 0));
  stick.ReleaseFinger();
  RunFrames(5);
  stick.RegisterFinger(Screen(0, 50));
  // After 5 frames, 18 of the glide's 23 were left, so 30 more would have brought the knob to the
  // centre if the new touch had not ended the glide.
  RunFrames(30);
  EXPECT_NEAR(Knob(stick).x, 0.0f, 1e-3f);
  EXPECT_NEAR(Knob(stick).y, 50.0f, 1e-3f);
  EXPECT_EQ(stick.PressingDirection(), D::Top);
}

TEST_F(TavrinJoystickTest, SnappingMovesTheBaseUnderTheFinger) {
  TavrinJoystick& stick = LoadStick(R"(, "SnapToFinger": true)");
  stick.RegisterFinger(Screen(-60, 40));
  EXPECT_EQ(stick.JoystickBaseImage->GetTransform().LocalPosition().XY(), (Vector2{-60, 40}));
  EXPECT_EQ(stick.PressingDirection(), D::None);
  // Measured from the moved base at (-60, 40), this is a push of 50 straight down. Measured from
  // the old centre it would point Left.
  stick.RegisterFingerMovement(Screen(-60, -10));
  EXPECT_EQ(stick.PressingDirection(), D::Bottom);
}

TEST_F(TavrinJoystickTest, HiddenWhenNotTouchedItFadesInAtTheTouchAndOutAtTheRelease) {
  // Frames of 1/64 s: the fades take 16 and 32 frames.
  TavrinJoystick& stick = LoadStick(R"(, "HideWhenNotTouched": true, "ShowAnimationTime": 0.25, "HideAnimationTime": 0.5)");
  EXPECT_EQ(Alpha(stick), 0.0f);
  RunFrames(40);
  EXPECT_EQ(Alpha(stick), 0.0f);

  stick.RegisterFinger(Screen(0, 0));
  RunFrames(8);
  EXPECT_NEAR(Alpha(stick), 0.5f, 1e-5f);
  RunFrames(8);
  EXPECT_EQ(Alpha(stick), 1.0f);

  stick.ReleaseFinger();
  RunFrames(16);
  EXPECT_NEAR(Alpha(stick), 0.5f, 1e-5f);
  RunFrames(16);
  EXPECT_EQ(Alpha(stick), 0.0f);
}

TEST_F(TavrinJoystickTest, ACustomCurveShapesTheFade) {
  TavrinJoystick& stick = LoadStick(
      R"(, "HideWhenNotTouched": true, "ShowAnimationTime": 0.25, "UseCustomAnimationForShow": true,
         "CustomAnimationForShow": [{"time": 0, "value": 0}, {"time": 0.5, "value": 0.9}, {"time": 1, "value": 1}])");
  stick.RegisterFinger(Screen(0, 0));
  // 8 of the 16 frames are time 0.5 on the curve, where its key gives 0.9. A linear fade would
  // read 0.5 here.
  RunFrames(8);
  EXPECT_NEAR(Alpha(stick), 0.9f, 1e-5f);
  RunFrames(8);
  EXPECT_EQ(Alpha(stick), 1.0f);
}

}  // namespace

/*
 * Runs a FollowCamera in a headless engine and checks where the camera ends up. Tests place
 * targets, run whole frames and compare the position, the view size or the boundary values. A
 * fixture frame lasts 10 ms, so a transition of one second takes 100 frames and RunFrames(50)
 * stops half way through it. The overriders near the end add to or round the proposed position,
 * and one of them records the order of the calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/FollowCamera.h"
#include "engine/render/Camera.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class FollowCameraTest : public testing::EngineTest {
 protected:
  FollowCameraTest() : cameraObject(engine.CreateGameObject("Camera")) {
    // The depth of -10 is what the position checks expect to find unchanged, since following moves
    // only x and y.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Camera>();
    // The size reaches from the centre to the upper edge, so with a top boundary of 300 the camera
    // stops at 200.
    camera->SetOrthographicSize(100.0f);
    follow = &cameraObject.AddComponent<FollowCamera>();
  }
  GameObject& Target(Vector2 position) {
    GameObject& target = engine.CreateGameObject("Target");
    target.GetTransform().SetPosition({position.x, position.y, 0});
    return target;
  }
  Vector3 Position() const { return cameraObject.GetTransform().Position(); }

  GameObject& cameraObject;
  Camera* camera = nullptr;
  FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, FollowsTheWeightedMiddleOfItsTargetsKeepingItsDepth) {
  GameObject& a = Target({100, 0});
  GameObject& b = Target({300, 40});
  follow->AddFollowTarget(a);
  // The weights are given per axis: b counts fully in x and not at all in y. That makes x (100 +
  // 300) / 2 = 200 and leaves y to a alone, at 0.
  follow->AddFollowTarget(b, 1.0f, 0.0f, 0.0f, {0, 0});
  RunFrames(1);
  EXPECT_EQ(Position(), Vector3(200, 0, -10)) << "b pulls only sideways";
  b.GetTransform().SetPosition({500, 40, 0});
  RunFrames(1);
  EXPECT_EQ(Position(), Vector3(300, 0, -10));
  // Target a is already followed, so this replaces its entry instead of giving it double weight: x
  // stays at (100 + 500) / 2 = 300 and only y rises by the offset.
  follow->AddFollowTarget(a, 1.0f, 1.0f, 0.0f, {0, 60});
  RunFrames(1);
  EXPECT_EQ(Position(), Vector3(300, 60, -10)) << "adding again replaces the offset";
}

TEST_F(FollowCameraTest, WithoutTargetsItStaysAndMovesOnlyWhenTold) {
  GameObject& a = Target({100, 100});
  follow->AddFollowTarget(a);
  RunFrames(1);
  follow->RemoveAllFollowTargets();
  EXPECT_EQ(follow->FollowTargetCount(), 0u);
  a.GetTransform().SetPosition({900, 900, 0});
  RunFrames(3);
  EXPECT_EQ(Position(), Vector3(100, 100, -10));
  follow->MoveInstantlyTo({-50, 20});
  EXPECT_EQ(Position(), Vector3(-50, 20, -10)) << "at once, before any frame";
  follow->AddFollowTarget(a);
  // Jumps to where the targets are now, without waiting for a frame, and again keeps the depth.
  follow->MoveInstantlyToTargets();
  EXPECT_EQ(Position(), Vector3(900, 900, -10));
}

TEST_F(FollowCameraTest, DestroyedTargetIsDropped) {
  GameObject& a = Target({100, 0});
  follow->AddFollowTarget(a);
  RunFrames(1);
  engine.DestroyImmediate(a);
  // The dead target is dropped during an update. With none left, the camera stays where it last
  // was.
  RunFrames(1);
  EXPECT_EQ(follow->FollowTargetCount(), 0u);
  EXPECT_EQ(Position(), Vector3(100, 0, -10));
}

TEST_F(FollowCameraTest, TransitionGlidesToTheNewTarget) {
  GameObject& a = Target({0, 0});
  GameObject& b = Target({100, 0});
  follow->AddFollowTarget(a);
  RunFrames(1);
  follow->RemoveAllFollowTargets();
  // The last argument is the transition time: 0.5 seconds are 50 frames of 10 ms.
  follow->AddFollowTarget(b, 1.0f, 1.0f, 0.5f);
  RunFrames(25);  // half way in time, half way in place (the glide eases in and out)
  EXPECT_NEAR(Position().x, 50.0f, 0.5f);
  RunFrames(25);
  EXPECT_NEAR(Position().x, 100.0f, 1e-3f);
}

TEST_F(FollowCameraTest, SmoothingIsTheSameAtAnyFrameRate) {
  // The same second of following at 100 and at 25 frames per second.
  auto followFor = [](double step, int frames) {
    // The frame length is fixed when the platform is created, so each rate needs an engine of its
    // own.
    Engine other({std::filesystem::temp_directory_path(), {}}, std::make_unique<HeadlessPlatform>(step));
    GameObject& cameraObject = other.CreateGameObject("Camera");
    auto& follow = cameraObject.AddComponent<FollowCamera>();
    GameObject& target = other.CreateGameObject("Target");
    target.GetTransform().SetPosition({100, 0, 0});
    follow.SetSmoothingSeconds(0.5f);
    follow.AddFollowTarget(target);
    for (int i = 0; i < frames; ++i) other.RunFrame();
    return cameraObject.GetTransform().Position().x;
  };
  // One second with a smoothing time of 0.5 is two time constants, so 1 - exp(-2) of the way is
  // done, about 86.5 of 100.
  EXPECT_NEAR(followFor(0.01, 100), 100.0f * (1.0f - std::exp(-2.0f)), 0.01f);
  EXPECT_NEAR(followFor(0.04, 25), followFor(0.01, 100), 0.01f);
}

TEST_F(FollowCameraTest, BoundariesKeepTheViewInside) {
  // The view is 100 high and (16/9) x 100 wide around the camera.
  const float halfWidth = camera->VisibleSize().x / 2.0f;
  GameObject& target = Target({0, 0});
  follow->AddFollowTarget(target);
  follow->SetBoundary(FollowCamera::Side::Left, -500);
  follow->SetBoundary(FollowCamera::Side::Right, 500);
  follow->SetBoundary(FollowCamera::Side::Bottom, -300);
  follow->SetBoundary(FollowCamera::Side::Top, 300);
  struct Case {
    Vector2 target;
    Vector2 expected;
  };
  const std::vector<Case> cases = {
      {{0, 0}, {0, 0}},
      {{1000, 0}, {500 - halfWidth, 0}},
      {{-1000, -1000}, {-500 + halfWidth, -200}},
      {{0, 250}, {0, 200}},
  };
  for (const Case& c : cases) {
    target.GetTransform().SetPosition({c.target.x, c.target.y, 0});
    RunFrames(1);
    EXPECT_NEAR(Position().x, c.expected.x, 1e-3f) << c.target.x << "," << c.target.y;
    EXPECT_NEAR(Position().y, c.expected.y, 1e-3f) << c.target.x << "," << c.target.y;
  }
  // Bounds narrower than the view: the view is centred between them.
  follow->SetBoundary(FollowCamera::Side::Bottom, 0);
  // The gap of 50 is too small for the view, so neither side can be met and the middle, (0 + 50) /
  // 2 = 25, is used.
  follow->SetBoundary(FollowCamera::Side::Top, 50);
  RunFrames(1);
  EXPECT_NEAR(Position().y, 25.0f, 1e-3f);
  follow->DisableBoundary(FollowCamera::Side::Top);
  follow->DisableBoundary(FollowCamera::Side::Bottom);
  // With top and bottom switched off, y follows the target without limit, while left and right
  // still apply.
  target.GetTransform().SetPosition({0, -5000, 0});
  RunFrames(1);
  EXPECT_EQ(Position().y, -5000.0f);
}

TEST_F(FollowCameraTest, TargetBoundaryMovesItsCurrentValueOverTheTransitionTime) {
  GameObject& target = Target({1000, 0});
  follow->AddFollowTarget(target);
  follow->SetBoundary(FollowCamera::Side::Right, 200);
  EXPECT_EQ(follow->CurrentBoundary(FollowCamera::Side::Right), 200.0f);
  follow->SetBoundaryTransitionSeconds(1.0f);
  follow->SetTargetBoundary(FollowCamera::Side::Right, 400);
  // Half of the one second has passed, so the boundary is half way from 200 to 400. The target
  // value reads 400 from the start.
  RunFrames(50);
  EXPECT_NEAR(follow->CurrentBoundary(FollowCamera::Side::Right), 300.0f, 1e-2f);
  EXPECT_EQ(follow->TargetBoundary(FollowCamera::Side::Right), 400.0f);
  // Ten frames more than needed, to show that the value stops exactly at 400.
  RunFrames(60);
  EXPECT_EQ(follow->CurrentBoundary(FollowCamera::Side::Right), 400.0f);
  EXPECT_NEAR(Position().x, 400 - camera->VisibleSize().x / 2.0f, 1e-3f);
}

TEST_F(FollowCameraTest, ScreenSizeChangesAtOnceOrOverTime) {
  follow->UpdateScreenSize(225.0f);
  EXPECT_EQ(camera->OrthographicSize(), 225.0f);
  follow->UpdateScreenSize(460.0f, 1.0f, Ease::Linear);
  // Half of a linear change from 225 to 460 is 225 + 117.5 = 342.5.
  RunFrames(50);
  EXPECT_NEAR(camera->OrthographicSize(), 342.5f, 0.1f);
  follow->UpdateScreenSize(225.0f, 0.0f);
  // Longer than the 50 frames the earlier change had left, so if it were still running it would
  // show.
  RunFrames(60);
  EXPECT_EQ(camera->OrthographicSize(), 225.0f) << "the new size stops the running change";
}

// Moves the proposal by a fixed amount and notes its order number on each call. It keeps a
// reference to the list, so the list must be alive during every update that runs it.
class Shift final : public CameraPositionOverrider {
 public:
  Shift(int order, Vector3 by, std::vector<int>& calls) : _order(order), _by(by), _calls(calls) {}
  int Order() const override { return _order; }
  Vector3 OverridePosition(float, Vector3 proposed) override {
    _calls.push_back(_order);
    return proposed + _by;
  }

 private:
  int _order;
  Vector3 _by;
  std::vector<int>& _calls;
};

// Order 999 places it after both Shifts, so it rounds their combined result. In the default
// rounding mode nearbyint takes ties to the even number, so -3.5 becomes -4.
class Round final : public CameraPositionOverrider {
 public:
  int Order() const override { return 999; }
  Vector3 OverridePosition(float, Vector3 p) override { return {std::nearbyint(p.x), std::nearbyint(p.y), std::trunc(p.z)}; }
};

TEST_F(FollowCameraTest, OverridersRunInTheirOrderEveryUpdateAndHaveTheLastWord) {
  std::vector<int> calls;
  // Added first but run last, which shows that Order() decides and not the order of adding.
  follow->AddPositionOverrider(std::make_unique<Round>());
  // The camera takes ownership; the returned reference serves to name this overrider when it is
  // removed.
  auto& late = follow->AddPositionOverrider(std::make_unique<Shift>(5, Vector3{0.25f, 0, 0}, calls));
  follow->AddPositionOverrider(std::make_unique<Shift>(1, Vector3{10, 0, 0}, calls));
  // The jump itself calls no overrider. The frame after it does: 2 + 10 + 0.25 = 12.25, rounded to
  // 12.
  follow->MoveInstantlyTo({2.0f, -3.5f});
  RunFrames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 5}));
  EXPECT_EQ(Position(), Vector3(12, -4, -10));
  follow->RemovePositionOverrider(late);
  RunFrames(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 5, 1}));
}

}  // namespace
}  // namespace engine

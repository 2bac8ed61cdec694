/*
 * Checks that a Transform's matrices agree with the values set on it, both for local setters
 * called one after another and for a world position set on a child, with small tolerances because
 * float maths rounds.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class TransformTest : public testing::EngineTest {};

void ExpectNear(const Affine2& actual, const Affine2& expected) {
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.c, expected.c, 1e-5f);
  EXPECT_NEAR(actual.d, expected.d, 1e-5f);
  EXPECT_NEAR(actual.tx, expected.tx, 1e-4f);
  EXPECT_NEAR(actual.ty, expected.ty, 1e-4f);
}

// The local matrix is kept rather than made when asked for: whichever value changes
// last, in whichever order, it is the matrix of all three.
TEST_F(TransformTest, TheLocalMatrixFollowsEverySetterInAnyOrder) {
  Transform& transform = engine.CreateGameObject("Object").GetTransform();
  transform.SetLocalScale({2.0f, 3.0f, 1.0f});
  transform.SetLocalPosition({5.0f, -4.0f, 1.0f});
  // Half a turn about Y mirrors the object in 2D, so it shows up as a negated x scale: 2 becomes
  // -2, and the Z angle stays 30.
  transform.SetLocalEulerAngles({0.0f, 180.0f, 30.0f});
  ExpectNear(transform.LocalMatrix(), Affine2::FromTransform({5.0f, -4.0f}, 30.0f, {-2.0f, 3.0f}));
  transform.SetLocalPosition({-1.0f, 7.0f, 0.0f});
  ExpectNear(transform.LocalMatrix(), Affine2::FromTransform({-1.0f, 7.0f}, 30.0f, {-2.0f, 3.0f}));
  // The half turn still holds, so a scale of 1 gives -1 in x.
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  ExpectNear(transform.LocalMatrix(), Affine2::FromTransform({-1.0f, 7.0f}, 30.0f, {-1.0f, 1.0f}));
}

TEST_F(TransformTest, AWorldPositionSetUnderAParentMovesTheLocalMatrix) {
  GameObject& parent = engine.CreateGameObject("Parent");
  GameObject& child = engine.CreateGameObject("Child");
  child.SetParent(&parent);
  parent.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  child.GetTransform().SetPosition({14.0f, 6.0f, 0.0f});
  // The parent's offset is taken off and its scale divided out: (14 - 10) / 2 = 2 and (6 - 0) / 2
  // = 3.
  EXPECT_NEAR(child.GetTransform().LocalMatrix().tx, 2.0f, 1e-5f);
  EXPECT_NEAR(child.GetTransform().LocalMatrix().ty, 3.0f, 1e-5f);
  const Vector2 world = child.GetTransform().LocalToWorld().Apply({0.0f, 0.0f});
  EXPECT_NEAR(world.x, 14.0f, 1e-4f);
  EXPECT_NEAR(world.y, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace engine

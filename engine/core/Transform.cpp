/*
 * Keeps the local values, the cached local matrix and the version number in step, and derives
 * world values by walking up the parents. Each local setter updates the matrix and raises the
 * version, which is why SetPosition ends in SetLocalPosition. World values are not cached, so a
 * parent's change shows in the next query.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

float Cosine(float degrees) {
  // Exact at the quarter turns, so a mirrored sprite is exactly mirrored. Most objects
  // are not turned at all.
  if (degrees == 0.0f) return 1.0f;
  // Cosine is even and repeats every full turn, so -90 and 450 both become 90 here and give
  // exactly 0.
  const float normalized = std::fmod(std::abs(degrees), 360.0f);
  if (normalized == 0.0f) return 1.0f;
  if (normalized == 90.0f || normalized == 270.0f) return 0.0f;
  if (normalized == 180.0f) return -1.0f;
  return std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  _localMatrix.tx = position.x;
  _localMatrix.ty = position.y;
  ++_version;
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  _localEulerDegrees = degrees;
  UpdateLocalMatrix();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  UpdateLocalMatrix();
}

void Transform::UpdateLocalMatrix() {
  // A turn about y narrows the width, one about x the height: an x scale of 2 becomes about 1 at
  // 60 degrees about y, and -2, a mirror image, at 180.
  const Vector2 scale{_localScale.x * Cosine(_localEulerDegrees.y), _localScale.y * Cosine(_localEulerDegrees.x)};
  _localMatrix = Affine2::FromTransform(_localPosition.XY(), _localEulerDegrees.z, scale);
  ++_version;
}

Affine2 Transform::LocalToWorld() const {
  const GameObject* parent = _owner.Parent();
  return parent ? parent->GetTransform().LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
  const GameObject* parent = _owner.Parent();
  if (parent == nullptr) return _localPosition;
  const Vector3 parentPosition = parent->GetTransform().Position();
  const Vector2 xy = parent->GetTransform().LocalToWorld().Apply(_localPosition.XY());
  return {xy.x, xy.y, parentPosition.z + _localPosition.z};
}

void Transform::SetPosition(Vector3 position) {
  const GameObject* parent = _owner.Parent();
  if (parent == nullptr) {
    SetLocalPosition(position);
    return;
  }
  // Undoes the parent's matrix here and its depth below: world depth 5 under a parent at depth 3
  // is stored as 2.
  const Vector2 xy = parent->GetTransform().LocalToWorld().Inverse().Apply(position.XY());
  SetLocalPosition({xy.x, xy.y, position.z - parent->GetTransform().Position().z});
}

float Transform::RotationZDegrees() const {
  const GameObject* parent = _owner.Parent();
  return _localEulerDegrees.z + (parent ? parent->GetTransform().RotationZDegrees() : 0.0f);
}

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/math/Affine2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

/// Position, rotation (Euler degrees) and scale of a game object relative to its
/// parent. World values are computed through the parent chain on request.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  Vector3 LocalEulerAngles() const { return _localEulerDegrees; }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  /// The world position; its depth is the sum of the depths along the parent chain.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  /// The world rotation about the view axis, in degrees.
  float RotationZDegrees() const;

  /// Local to world, in the picture plane.
  Affine2 LocalToWorld() const;
  /// Local to parent, in the picture plane; kept up to date by the setters, since every
  /// sprite drawn asks for it every frame.
  const Affine2& LocalMatrix() const { return _localMatrix; }
  /// Changes whenever a local value does, so that what was made from them can be kept.
  std::uint64_t Version() const { return _version; }

  GameObject& Owner() const { return _owner; }

 private:
  GameObject& _owner;
  Vector3 _localPosition;
  Vector3 _localEulerDegrees;
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  Affine2 _localMatrix;
  std::uint64_t _version = 0;

  void UpdateLocalMatrix();
};

}  // namespace engine

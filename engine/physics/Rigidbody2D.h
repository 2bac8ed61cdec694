#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Makes its object's colliders one body of the physics world that moves: dynamic
/// (simulated, pushed by solid colliders, reports triggers), kinematic (moves by its
/// velocity only) or static. Objects without one are static.
class Rigidbody2D final : public Component {
 public:
  using Component::Component;

  RigidbodyType2D BodyType() const { return _bodyType; }
  void SetBodyType(RigidbodyType2D type);
  /// Multiplies the world's gravity for this body; 0 for a body moved by its transform.
  float GravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  bool IsFixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool fixedRotation);
  /// World units per second.
  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);

  static void DeclareFields(FieldList<Rigidbody2D>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _gravityScale = 1.0f;
  bool _fixedRotation = false;
  bool _attached = false;
};

}  // namespace engine

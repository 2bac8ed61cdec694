#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Bounds2D.h"
#include "engine/scene/ComponentRegistry.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// The shape of an object in the physics world, solid or a trigger. It takes part
/// while it is enabled and its object is active. Sizes are in world units as set on the
/// component: the object's scale does not change them.
class Collider2D : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// A trigger reports what enters and leaves it and stops nothing.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  /// The shape's centre relative to the object, in the object's rotated frame.
  Vector2 Offset() const { return _offset; }
  void SetOffset(Vector2 offset);

  /// The box around the shape in the world, from the object's current transform.
  Bounds2D WorldBounds() const;
  /// The body this collider moves with, if its object has one.
  Rigidbody2D* AttachedRigidbody() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// Adds the shape to `body`, whose origin is the object's position (metres in Box2D).
  virtual b2Fixture* CreateFixture(b2Body& body) const = 0;
  /// Half the shape's size along its own axes, unrotated, in world units.
  virtual Vector2 HalfExtents() const = 0;
  /// Rebuilds the shape in the world after one of its values changed.
  void ShapeChanged();

  template <typename T>
  static void DeclareColliderFields(FieldList<T>& fields) {
    fields.Add("isTrigger", static_cast<bool T::*>(&Collider2D::_isTrigger))
        .Add("offset", static_cast<Vector2 T::*>(&Collider2D::_offset));
  }

 private:
  friend class Physics2D;
  bool _isTrigger = false;
  Vector2 _offset;
  b2Fixture* _fixture = nullptr;
};

}  // namespace engine

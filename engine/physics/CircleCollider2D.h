#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  using Collider2D::Collider2D;

  /// World units, as set (the object's scale does not change it).
  float Radius() const { return _radius; }
  void SetRadius(float radius);

  static void DeclareFields(FieldList<CircleCollider2D>& fields);

 protected:
  b2Fixture* CreateFixture(b2Body& body) const override;
  Vector2 HalfExtents() const override { return {_radius, _radius}; }

 private:
  float _radius = 50.0f;
};

}  // namespace engine

/*
 * Describes a circle to Box2D from its radius, offset and trigger flag. A new radius reaches the
 * world only through ShapeChanged, because the existing fixture keeps its own copy of the shape.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsUnits.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<CircleCollider2D>("CircleCollider2D");
}

void CircleCollider2D::DeclareFields(FieldList<CircleCollider2D>& fields) {
  DeclareColliderFields(fields);
  fields.Add("radius", &CircleCollider2D::_radius);
}

void CircleCollider2D::SetRadius(float radius) {
  // A negative radius becomes 0.
  _radius = std::max(radius, 0.0f);
  ShapeChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body) const {
  b2CircleShape shape;
  // Box2D needs some size; a zero radius still reports what touches its centre.
  shape.m_radius = std::max(physics_units::ToMetres(_radius), b2_linearSlop);
  // Given in the body's frame, so the offset circle swings around the object as the body turns.
  shape.m_p = physics_units::ToMetres(Offset());
  b2FixtureDef definition;
  definition.shape = &shape;
  definition.isSensor = IsTrigger();
  definition.density = 1.0f;
  definition.friction = 0.0f;
  return body.CreateFixture(&definition);
}

}  // namespace engine

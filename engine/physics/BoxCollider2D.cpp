/*
 * Describes a box to Box2D from its size, offset and trigger flag. The fixture copies these values
 * when it is created, so SetSize goes through ShapeChanged to have it built again.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>

#include "engine/physics/PhysicsUnits.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<BoxCollider2D>("BoxCollider2D");
}

void BoxCollider2D::DeclareFields(FieldList<BoxCollider2D>& fields) {
  DeclareColliderFields(fields);
  fields.Add("size", &BoxCollider2D::_size);
}

void BoxCollider2D::SetSize(Vector2 size) {
  // A negative width or height becomes 0.
  _size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  ShapeChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body) const {
  b2PolygonShape shape;
  // Box2D needs a polygon with some area, so a zero size is raised to its smallest useful length.
  const float halfWidth = std::max(physics_units::ToMetres(_size.x * 0.5f), b2_linearSlop);
  const float halfHeight = std::max(physics_units::ToMetres(_size.y * 0.5f), b2_linearSlop);
  // The angle is 0 because the body itself carries the object's rotation.
  shape.SetAsBox(halfWidth, halfHeight, physics_units::ToMetres(Offset()), 0.0f);
  b2FixtureDef definition;
  definition.shape = &shape;
  definition.isSensor = IsTrigger();
  definition.density = 1.0f;
  definition.friction = 0.0f;
  return body.CreateFixture(&definition);
}

}  // namespace engine

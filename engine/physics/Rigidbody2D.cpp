/*
 * Keeps the body's settings in the component's own fields and hands them to the physics world by
 * attaching again after each change. Velocity is not kept here: it is read from and written to the
 * Box2D body, converted between world units and metres. OnEnable and OnDisable set `_attached`,
 * which decides whether the other calls reach the world.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsUnits.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<Rigidbody2D>("Rigidbody2D");
}

void Rigidbody2D::DeclareFields(FieldList<Rigidbody2D>& fields) {
  fields
      .Enum("bodyType", &Rigidbody2D::_bodyType,
            {{"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static}})
      .Add("gravityScale", &Rigidbody2D::_gravityScale)
      .Add("fixedRotation", &Rigidbody2D::_fixedRotation);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  Apply();
}

void Rigidbody2D::SetFixedRotation(bool fixedRotation) {
  _fixedRotation = fixedRotation;
  Apply();
}

void Rigidbody2D::Apply() {
  // While detached, a changed setting just waits in its field until OnEnable attaches.
  if (_attached) GetEngine().Physics().AttachRigidbody(*this);
}

Vector2 Rigidbody2D::Velocity() const {
  if (!_attached) return {};
  const auto* entry = GetEngine().Physics().FindEntry(GetGameObject());
  return entry != nullptr ? physics_units::ToUnits(entry->body->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!_attached) return;
  // Dropped while detached. 250 units per second reaches Box2D as 2.5 metres per second.
  if (auto* entry = GetEngine().Physics().FindEntry(GetGameObject())) entry->body->SetLinearVelocity(physics_units::ToMetres(velocity));
}

void Rigidbody2D::OnEnable() {
  _attached = true;
  GetEngine().Physics().AttachRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
  _attached = false;
  GetEngine().Physics().DetachRigidbody(*this);
}

}  // namespace engine

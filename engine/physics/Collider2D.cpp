/*
 * Ties a collider to the physics world: enabling adds it, disabling removes it, and a changed
 * value replaces its fixture. Physics2D sets and clears _fixture, which is non-null while the
 * shape is in the world.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::SetTrigger(bool isTrigger) {
  if (isTrigger == _isTrigger) return;
  _isTrigger = isTrigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  ShapeChanged();
}

void Collider2D::OnEnable() { GetEngine().Physics().AddCollider(*this); }

void Collider2D::OnDisable() { GetEngine().Physics().RemoveCollider(*this); }

void Collider2D::ShapeChanged() {
  // Outside the world there is nothing to rebuild; the new values are read when the collider is
  // next added.
  if (_fixture == nullptr) return;
  Physics2D& physics = GetEngine().Physics();
  // Removal must come first, because AddCollider ignores a collider that still has a fixture. It
  // can also run trigger exit handlers before the new fixture exists.
  physics.RemoveCollider(*this);
  physics.AddCollider(*this);
}

Bounds2D Collider2D::WorldBounds() const {
  const Transform& transform = GetTransform();
  const float radians = transform.RotationZDegrees() * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  const Vector2 position = transform.Position().XY();
  const Vector2 center = position + Vector2{_offset.x * cosine - _offset.y * sine, _offset.x * sine + _offset.y * cosine};
  const Vector2 half = HalfExtents();
  // The box grows to enclose the turned shape: half sizes (50, 20) become about (20, 50) at 90
  // degrees and (49.5, 49.5) at 45.
  return {center, {std::fabs(cosine) * half.x + std::fabs(sine) * half.y, std::fabs(sine) * half.x + std::fabs(cosine) * half.y}};
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

}  // namespace engine

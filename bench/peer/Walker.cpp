#include "bench/peer/Walker.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace peer {

namespace {

// A step that changed the velocity by more than this (world units per second) met a
// collider; below it is the rounding of the trip through the simulation's metres.
constexpr float VELOCITY_TOLERANCE = 0.5f;
// The body itself, a trigger zone and one wall are the most a 16-unit ray meets.
constexpr std::size_t MAXIMUM_RAY_HITS = 4;

}  // namespace

void Walker::Configure(engine::Vector2 velocity, float rayLength) {
  _velocity = velocity;
  _rayLength = rayLength;
}

void Walker::Start() {
  _body = GetComponent<engine::Rigidbody2D>();
  if (_body) _body->SetVelocity(_velocity);
}

void Walker::FixedUpdate() {
  engine::Rigidbody2D* body = _body.Get();
  if (body == nullptr) return;
  ++_steps;
  const engine::Vector2 lost = _velocity - body->Velocity();
  if (lost.SquaredLength() > VELOCITY_TOLERANCE * VELOCITY_TOLERANCE) {
    const engine::Vector2 normal = lost.Normalized();
    _velocity -= normal * (2.0f * engine::Vector2::Dot(_velocity, normal));
    ++_wallHits;
  }

  std::array<engine::RaycastHit2D, MAXIMUM_RAY_HITS> hits;
  const engine::Vector2 origin = GetTransform().Position().XY();
  const std::size_t count = GetEngine().Physics().Raycast(origin, _velocity, _rayLength, hits);
  for (std::size_t i = 0; i < count; ++i) {
    if (!hits[i].isTrigger && hits[i].gameObject != &GetGameObject()) {
      ++_rayHits;
      break;
    }
  }
  body->SetVelocity(_velocity);
}

void Walker::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.IsTrigger()) ++_triggersEntered;
}

}  // namespace peer

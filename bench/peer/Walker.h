#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Rigidbody2D;
}

namespace peer {

/// Walks its dynamic body at a constant speed; each fixed step it first sees whether
/// the last step ran it into a solid collider (which then took away the part of the
/// velocity along the contact normal) and if so bounces off that normal, then probes
/// ahead with a ray. Counts wall hits, ray hits and trigger zones entered.
class Walker final : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;

  /// World units per second; the ray's length in world units.
  void Configure(engine::Vector2 velocity, float rayLength);

  int Steps() const { return _steps; }
  int WallHits() const { return _wallHits; }
  int RayHits() const { return _rayHits; }
  int TriggersEntered() const { return _triggersEntered; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Ref<engine::Rigidbody2D> _body;
  engine::Vector2 _velocity;
  float _rayLength = 0.0f;
  int _steps = 0;
  int _wallHits = 0;
  int _rayHits = 0;
  int _triggersEntered = 0;
};

}  // namespace peer

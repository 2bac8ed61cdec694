#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// The 2D physics world of the game: bodies and colliders of the scene's objects,
/// stepped at the fixed step, with trigger reports and ray casts.
///
/// Sizes and positions are in world units everywhere in this interface; the simulation
/// runs in metres, one metre being `WORLD_UNITS_PER_METRE` world units.
///
/// Each object with colliders or a `Rigidbody2D` has one body. An object without a
/// `Rigidbody2D` is static. Moving an object's transform moves its body (at the next
/// step); a dynamic body's simulated motion is written back to the transform after each
/// step. Bodies never sleep, so a body moved by its transform always reports.
///
/// Trigger reports: when a trigger collider and another collider begin or stop touching,
/// `OnTriggerEnter2D` / `OnTriggerExit2D` reach the active behaviours of both objects,
/// the trigger's object first. No game code runs during the step itself (the world is
/// locked then); the reports of a step are delivered right after it. A collider that is
/// disabled, destroyed or whose object is deactivated ends its contacts at once, with
/// exit reports; one that is enabled begins them at the next step. Objects destroyed
/// meanwhile receive nothing. Box2D only reports pairs with a dynamic body in them, so
/// the moving side of a trigger pair must be a dynamic `Rigidbody2D` (gravity scale 0
/// for a character moved by its transform).
class Physics2D {
 public:
  static constexpr float WORLD_UNITS_PER_METRE = 100.0f;

  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// One fixed step: takes in moved transforms, simulates, writes dynamic bodies back,
  /// then delivers the step's trigger reports.
  void Step(double seconds);
  /// True only while the simulation itself runs.
  bool IsLocked() const;

  /// In world units per second squared; (0, 0) by default (the game is seen from above).
  void SetGravity(Vector2 gravity);
  Vector2 Gravity() const;

  /// The colliders a ray from `origin` along `direction` crosses within `distance`
  /// (world units), nearest first, at most `hits.size()` of them, triggers included;
  /// only colliders on layers in `layerMask`. A collider the ray starts inside is not
  /// hit. Returns how many hits were written. Allocates nothing.
  std::size_t Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> hits,
                      LayerMask layerMask = ALL_LAYERS) const;

  /// How many bodies the world has; for tests and statistics.
  std::size_t BodyCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class ContactReports;
  struct BodyEntry {
    Ref<GameObject> object;
    b2Body* body = nullptr;
    int fixtures = 0;
    bool hasRigidbody = false;
    // The transform as last taken in or written, and the body as it was then.
    Vector2 syncedPosition;
    float syncedAngleDegrees = 0.0f;
    Vector2 bodyMetres;
    float bodyAngle = 0.0f;
  };
  struct Report {
    Ref<Collider2D> first;
    Ref<Collider2D> second;
    bool enter = true;
  };

  // Called by the components.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AttachRigidbody(Rigidbody2D& rigidbody);
  void DetachRigidbody(Rigidbody2D& rigidbody);
  void Queue(Collider2D& first, Collider2D& second, bool enter);
  void DeliverReports();

  BodyEntry* FindEntry(const GameObject& object);
  BodyEntry& EntryFor(GameObject& object);
  void ApplyRigidbody(BodyEntry& entry, const Rigidbody2D* rigidbody);
  void ReleaseIfUnused(GameObject& object);
  void TakeTransforms();
  void WriteBackTransforms();

  std::unique_ptr<b2World> _world;
  std::unique_ptr<ContactReports> _listener;
  std::vector<BodyEntry> _bodies;
  std::vector<Report> _reports;
  bool _delivering = false;
};

}  // namespace engine

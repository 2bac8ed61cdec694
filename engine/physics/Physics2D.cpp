/*
 * Keeps a Box2D world in line with the scene. Objects with a collider or rigidbody share one body
 * per object, recorded in _bodies together with the transform and body values last synced. Step
 * pushes moved transforms in, simulates, writes motion back and then delivers trigger reports.
 * Contact callbacks only add to _reports, because the world must not change while it is locked;
 * DeliverReports empties that queue afterwards. Lengths become metres on the way in and world
 * units on the way out.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_units::ToMetres;
using physics_units::ToUnits;

namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;

// Box2D's vector as is, in metres, for exact comparisons.
Vector2 Metres(b2Vec2 metres) { return {metres.x, metres.y}; }

// AddCollider stores the collider's address in the fixture, and this cast gives it back.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

b2BodyType ToBox2D(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

// Keeps the nearest hits in the caller's array, sorted by distance, as they come.
class NearestHits final : public b2RayCastCallback {
 public:
  // The array must not be empty, since ReportFixture indexes its last element; Raycast returns
  // early for that case.
  NearestHits(std::span<RaycastHit2D> hits, LayerMask mask, float lengthUnits) : _hits(hits), _mask(mask), _length(lengthUnits) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* collider = ColliderOf(fixture);
    GameObject& object = collider->GetGameObject();
    const int layer = object.Layer();
    // Returning -1 makes Box2D skip this fixture and go on. The range is tested first because
    // shifting by a negative amount or by more than 31 is undefined.
    if (layer < 0 || layer > 31 || (_mask & (1u << layer)) == 0) return -1.0f;
    const float distance = fraction * _length;
    // The array is full and this hit is no nearer than the furthest one kept.
    if (_count == _hits.size() && distance >= _hits[_count - 1].distance) return 1.0f;
    // Insertion from the back; in a full array the furthest hit is overwritten. With 10, 30 and 50
    // kept in three slots, a hit at 20 moves 30 to the last slot and takes the middle one.
    std::size_t slot = std::min(_count, _hits.size() - 1);
    while (slot > 0 && _hits[slot - 1].distance > distance) {
      _hits[slot] = _hits[slot - 1];
      --slot;
    }
    _hits[slot] = {collider, &object, fixture->IsSensor(), ToUnits(point), {normal.x, normal.y}, distance};
    _count = std::min(_count + 1, _hits.size());
    // Every fixture on the whole ray must be seen: Box2D reports them in no order.
    return 1.0f;
  }

  std::size_t Count() const { return _count; }

 private:
  std::span<RaycastHit2D> _hits;
  LayerMask _mask;
  float _length;
  std::size_t _count = 0;
};

}  // namespace

// Box2D calls these inside the step (and while fixtures are destroyed); they only queue.
class Physics2D::ContactReports final : public b2ContactListener {
 public:
  explicit ContactReports(Physics2D& physics) : _physics(physics) {}
  void BeginContact(b2Contact* contact) override { Report(*contact, true); }
  void EndContact(b2Contact* contact) override { Report(*contact, false); }

 private:
  void Report(b2Contact& contact, bool enter) {
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    // Two solid fixtures are left to the simulation and raise no report.
    if (!a->IsSensor() && !b->IsSensor()) return;
    // Puts a sensor in front; if both are sensors the order stays as Box2D gave it.
    if (!a->IsSensor()) std::swap(a, b);
    _physics.Queue(*ColliderOf(a), *ColliderOf(b), enter);
  }
  Physics2D& _physics;
};

Physics2D::Physics2D() : _world(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})), _listener(std::make_unique<ContactReports>(*this)) {
  // The world keeps just a raw pointer; _listener owns the object, and the destructor unhooks it
  // before the members go.
  _world->SetContactListener(_listener.get());
  // With sleeping off, a body at rest keeps taking part in each step.
  _world->SetAllowSleeping(false);
}

Physics2D::~Physics2D() {
  // Bodies left by objects that were never torn down go with the world, unreported.
  _world->SetContactListener(nullptr);
}

bool Physics2D::IsLocked() const { return _world->IsLocked(); }

void Physics2D::SetGravity(Vector2 gravity) { _world->SetGravity(ToMetres(gravity)); }

Vector2 Physics2D::Gravity() const { return ToUnits(_world->GetGravity()); }

std::size_t Physics2D::BodyCount() const { return static_cast<std::size_t>(_world->GetBodyCount()); }

void Physics2D::Step(double seconds) {
  // 1. Transforms moved since the last step move their bodies.
  TakeTransforms();
  // 2. The simulation, with the world locked; contact changes are only queued.
  _world->Step(static_cast<float>(seconds), VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  // 3. Simulated motion back to the transforms.
  WriteBackTransforms();
  // 4. Trigger reports to the behaviours, now that game code may change the world.
  DeliverReports();
}

// A linear search. The result points into _bodies, so it must not be used after ReleaseIfUnused
// may have erased the entry.
Physics2D::BodyEntry* Physics2D::FindEntry(const GameObject& object) {
  for (BodyEntry& entry : _bodies) {
    if (entry.object.Get() == &object) return &entry;
  }
  return nullptr;
}

Physics2D::BodyEntry& Physics2D::EntryFor(GameObject& object) {
  if (BodyEntry* found = FindEntry(object)) return *found;
  const Transform& transform = object.GetTransform();
  b2BodyDef definition;
  // Static until AttachRigidbody gives the body another type, so a collider alone never moves by
  // simulation.
  definition.type = b2_staticBody;
  definition.allowSleep = false;
  definition.position = ToMetres(transform.Position().XY());
  definition.angle = transform.RotationZDegrees() / DEGREES_PER_RADIAN;
  BodyEntry entry;
  entry.object = &object;
  entry.body = _world->CreateBody(&definition);
  // The synced values start at the present state; otherwise the next step would take the new body
  // for one that had moved.
  entry.syncedPosition = transform.Position().XY();
  entry.syncedAngleDegrees = transform.RotationZDegrees();
  entry.bodyMetres = Metres(entry.body->GetPosition());
  entry.bodyAngle = entry.body->GetAngle();
  _bodies.push_back(entry);
  return _bodies.back();
}

void Physics2D::ApplyRigidbody(BodyEntry& entry, const Rigidbody2D* rigidbody) {
  b2Body& body = *entry.body;
  if (rigidbody == nullptr) {
    // Colliders may still hang on this body, so it stays in the world as an immovable one.
    body.SetType(b2_staticBody);
    return;
  }
  body.SetType(ToBox2D(rigidbody->BodyType()));
  body.SetGravityScale(rigidbody->GravityScale());
  body.SetFixedRotation(rigidbody->IsFixedRotation());
  body.SetSleepingAllowed(false);
  body.SetAwake(true);
}

void Physics2D::AddCollider(Collider2D& collider) {
  // A collider has at most one fixture, so adding it twice changes nothing.
  if (collider._fixture != nullptr) return;
  if (IsLocked()) {
    log::Error("Physics2D: a collider cannot be added while the world steps");
    return;
  }
  BodyEntry& entry = EntryFor(collider.GetGameObject());
  collider._fixture = collider.CreateFixture(*entry.body);
  collider._fixture->GetUserData().pointer = reinterpret_cast<uintptr_t>(&collider);
  // This count and hasRigidbody together decide when ReleaseIfUnused may destroy the body.
  ++entry.fixtures;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
  if (collider._fixture == nullptr) return;
  BodyEntry* entry = FindEntry(collider.GetGameObject());
  if (entry == nullptr || IsLocked()) return;
  b2Fixture* fixture = collider._fixture;
  // Cleared before any handler can run, so a handler that disables this collider again finds
  // nothing to remove.
  collider._fixture = nullptr;
  // Ends the fixture's contacts: Box2D reports each one that touched.
  entry->body->DestroyFixture(fixture);
  --entry->fixtures;
  // The entry may be gone after this call and is not used again.
  ReleaseIfUnused(collider.GetGameObject());
  // Sends the exits just queued without waiting for the next step. During a running delivery this
  // returns at once, and the outer loop reaches them.
  DeliverReports();
}

void Physics2D::AttachRigidbody(Rigidbody2D& rigidbody) {
  if (IsLocked()) return;
  BodyEntry& entry = EntryFor(rigidbody.GetGameObject());
  entry.hasRigidbody = true;
  ApplyRigidbody(entry, &rigidbody);
}

void Physics2D::DetachRigidbody(Rigidbody2D& rigidbody) {
  BodyEntry* entry = FindEntry(rigidbody.GetGameObject());
  if (entry == nullptr || IsLocked()) return;
  // Cleared first, because ReleaseIfUnused keeps a body whose flag is set.
  entry->hasRigidbody = false;
  ApplyRigidbody(*entry, nullptr);
  ReleaseIfUnused(rigidbody.GetGameObject());
}

void Physics2D::ReleaseIfUnused(GameObject& object) {
  auto entry = std::find_if(_bodies.begin(), _bodies.end(), [&](const BodyEntry& candidate) { return candidate.object.Get() == &object; });
  // The body lives while a fixture or a rigidbody uses it, whichever goes last.
  if (entry == _bodies.end() || entry->fixtures > 0 || entry->hasRigidbody) return;
  _world->DestroyBody(entry->body);
  _bodies.erase(entry);
}

void Physics2D::TakeTransforms() {
  for (BodyEntry& entry : _bodies) {
    const GameObject* object = entry.object.Get();
    if (object == nullptr) continue;
    const Transform& transform = object->GetTransform();
    const Vector2 position = transform.Position().XY();
    const float degrees = transform.RotationZDegrees();
    // Equal values mean that nothing outside moved the object. Setting the body anyway would
    // overwrite its simulated position with one rounded through world units.
    if (position == entry.syncedPosition && degrees == entry.syncedAngleDegrees) continue;
    entry.body->SetTransform(ToMetres(position), degrees / DEGREES_PER_RADIAN);
    entry.body->SetAwake(true);
    entry.syncedPosition = position;
    entry.syncedAngleDegrees = degrees;
    // Read back from the body, so that WriteBackTransforms does not mistake this move for
    // simulated motion.
    entry.bodyMetres = Metres(entry.body->GetPosition());
    entry.bodyAngle = entry.body->GetAngle();
  }
}

void Physics2D::WriteBackTransforms() {
  for (BodyEntry& entry : _bodies) {
    // The simulation does not move static bodies, so they have nothing to write back.
    if (entry.body->GetType() == b2_staticBody) continue;
    GameObject* object = entry.object.Get();
    // Compared in metres: converting back and forth would drift by rounding.
    const Vector2 bodyMetres = Metres(entry.body->GetPosition());
    const float bodyAngle = entry.body->GetAngle();
    if (object == nullptr || (bodyMetres == entry.bodyMetres && bodyAngle == entry.bodyAngle)) continue;
    Transform& transform = object->GetTransform();
    if (bodyMetres != entry.bodyMetres) {
      const Vector2 position = bodyMetres * Physics2D::WORLD_UNITS_PER_METRE;
      // Physics knows no depth, so the transform's own z is kept.
      transform.SetPosition({position.x, position.y, transform.Position().z});
    }
    if (bodyAngle != entry.bodyAngle) {
      // The body's angle is in world terms while the transform takes a local one: a body at 90
      // degrees under a parent turned by 30 gets a local angle of 60.
      const float parentDegrees = object->Parent() != nullptr ? object->Parent()->GetTransform().RotationZDegrees() : 0.0f;
      Vector3 euler = transform.LocalEulerAngles();
      euler.z = bodyAngle * DEGREES_PER_RADIAN - parentDegrees;
      transform.SetLocalEulerAngles(euler);
    }
    // What the transform reads now, so that the next step sees no move of its own.
    entry.syncedPosition = transform.Position().XY();
    entry.syncedAngleDegrees = transform.RotationZDegrees();
    entry.bodyMetres = bodyMetres;
    entry.bodyAngle = bodyAngle;
  }
}

void Physics2D::Queue(Collider2D& first, Collider2D& second, bool enter) { _reports.push_back({&first, &second, enter}); }

namespace {

// Whether the behaviours of `receiver`'s object may hear about `other` now.
bool CanReceive(Collider2D* receiver, Collider2D* other) {
  // A handler may destroy either side, so this is asked again before each component.
  return receiver != nullptr && other != nullptr && !receiver->GetGameObject().IsDestroyPending();
}

}  // namespace

void Physics2D::DeliverReports() {
  // Reports raised while delivering (a handler disables a collider) join this pass.
  if (_delivering || IsLocked()) return;
  // Stops a nested call, such as one from RemoveCollider in a handler, from starting a second pass
  // over the same queue.
  _delivering = true;
  // The size is read anew on each pass because handlers can append reports.
  for (std::size_t r = 0; r < _reports.size(); ++r) {
    // Copied, so the report stays valid if an append moves the queue's storage.
    const Report report = _reports[r];
    // Both objects are told, each with the other's collider: first the sensor's side, then the
    // other.
    for (const auto& [receiver, other] : {std::pair{report.first, report.second}, std::pair{report.second, report.first}}) {
      for (std::size_t i = 0; CanReceive(receiver.Get(), other.Get()); ++i) {
        GameObject& object = receiver->GetGameObject();
        // Handlers may add or remove components, so the count is not cached.
        if (i >= object.ComponentCount()) break;
        auto* behaviour = dynamic_cast<Behaviour*>(&object.ComponentAt(i));
        // Disabled behaviours and those about to be destroyed hear nothing.
        if (behaviour == nullptr || !behaviour->IsActiveAndEnabled() || behaviour->IsDestroyPending()) continue;
        if (report.enter) {
          behaviour->OnTriggerEnter2D(*other);
        } else {
          behaviour->OnTriggerExit2D(*other);
        }
      }
    }
  }
  // Cleared only after the loop, when the reports added during delivery have been handled too.
  _reports.clear();
  _delivering = false;
}

std::size_t Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::span<RaycastHit2D> hits,
                               LayerMask layerMask) const {
  // Written as a negation so that a NaN distance is refused as well.
  if (hits.empty() || !(distance > 0.0f) || direction.SquaredLength() == 0.0f) return 0;
  const b2Vec2 from = ToMetres(origin);
  // Normalizing makes distance count in world units whatever the direction's length: (0, 5) with
  // distance 100 ends 100 units up.
  const b2Vec2 to = ToMetres(origin + direction.Normalized() * distance);
  // A ray too short to survive the conversion to metres crosses nothing (and Box2D
  // refuses a ray of no length).
  if ((to - from).LengthSquared() <= 0.0f) return 0;
  NearestHits collector(hits, layerMask, distance);
  _world->RayCast(&collector, from, to);
  // The number of entries filled, nearest first and at most hits.size(); entries beyond it keep
  // their old contents.
  return collector.Count();
}

}  // namespace engine

/*
 * Turns each movement vector into a walking flag, a facing and a change of position, in that
 * order. Awake collects the three sibling components and hands this instance to GameManager; later
 * uses check the reference again, so a missing component costs only its own effect. The two axes
 * are tested and cancelled separately, so a wall that stops one still lets him slide along the
 * other.
 */
#include "game/story/Husband.h"

#include <cmath>
#include <limits>
#include <span>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/TavrinLogger.h"
#include "game/story/BaseTrigger.h"
#include "game/story/GameManager.h"

namespace {

const bool registered = engine::RegisterComponent<Husband>("Husband");

constexpr const char* DIRECTION_PARAMETER = "Direction";
constexpr const char* IS_WALKING_PARAMETER = "IsWalking";

// The engine's "is this the zero vector" test: squared length below 1e-5 squared.
constexpr float STANDING_SQUARED_LENGTH = 0.00001f * 0.00001f;
// Any component this small or smaller counts as no movement at all.
constexpr float SMALLEST_STEP = std::numeric_limits<float>::denorm_min();

}  // namespace

void Husband::DeclareFields(engine::FieldList<Husband>& fields) { fields.Add("Speed", &Husband::Speed); }

void Husband::Awake() {
  _animator = GetComponent<engine::Animator>();
  _renderer = GetComponent<engine::SpriteRenderer>();
  _collider = GetComponent<engine::CircleCollider2D>();
  const std::string& path = GetGameObject().Path();
  if (!_animator) TavrinLogger::LogError("Husband: {0} has no animator; he walks without animation!", path);
  if (!_renderer) TavrinLogger::LogError("Husband: {0} has no sprite renderer; his facing is not shown!", path);
  if (!_collider) TavrinLogger::LogError("Husband: {0} has no circle collider; nothing stops him!", path);
  GameManager::SetHusband(this);
}

void Husband::SetCharacterDirection(Directions direction) {
  if (direction == _characterDirection) return;
  _characterDirection = direction;
  // The enumerator's number goes to the animator as it is, so renumbering Directions changes what
  // the animator receives.
  if (engine::Animator* animator = _animator.Get()) animator->SetInteger(DIRECTION_PARAMETER, static_cast<int>(direction));
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetFlipX(direction == Directions::Left);
}

void Husband::SetIsWalking(bool walking) {
  if (walking == _isWalking) return;
  _isWalking = walking;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_WALKING_PARAMETER, walking);
}

BaseTrigger* Husband::ActiveTrigger() const { return _activeTrigger.Get(); }

void Husband::SetActiveTrigger(BaseTrigger* trigger) {
  // The old zone is still the active one while its exit runs, and the new one is already active
  // during its entry. Passing null only leaves.
  if (BaseTrigger* held = _activeTrigger.Get()) held->OnHusbandExit(CalculateHusbandDirection(held->GetGameObject()));
  _activeTrigger = trigger;
  if (trigger != nullptr) trigger->OnHusbandEnter(CalculateHusbandDirection(trigger->GetGameObject()));
}

Directions Husband::CalculateHusbandDirection(const engine::GameObject& other) const {
  const engine::Vector3 own = GetTransform().Position();
  const engine::Vector3 theirs = other.GetTransform().Position();
  // At (10, 4) against an object at (6, 1), dx is 4 and dy is 3, so the horizontal wins and the
  // answer is Right.
  const float dx = std::fabs(own.x - theirs.x);
  const float dy = std::fabs(own.y - theirs.y);
  if (dy > dx) return own.y > theirs.y ? Directions::Up : Directions::Down;
  return own.x > theirs.x ? Directions::Right : Directions::Left;
}

engine::CircleCollider2D* Husband::Collider() const { return _collider.Get(); }

void Husband::ApplyMovement(engine::Vector2 movement) {
  // Judged from the input, not from the step taken, so the walking animation goes on against a
  // wall and a zero vector ends it.
  SetIsWalking(movement.SquaredLength() >= STANDING_SQUARED_LENGTH);
  if (std::fabs(movement.x) > SMALLEST_STEP) SetCharacterDirection(movement.x > 0.0f ? Directions::Right : Directions::Left);

  const float deltaTime = static_cast<float>(GetEngine().GetTime().DeltaTime());
  // With the default Speed, an input of (1, -0.5) over 0.02 seconds gives steps of 3.6 and -1.2.
  float stepX = movement.x * Speed.x * deltaTime;
  float stepY = movement.y * Speed.y * deltaTime;
  if (const engine::CircleCollider2D* collider = _collider.Get()) {
    // Both rays start from where he stands before this step.
    const engine::Vector2 center = collider->WorldBounds().center;
    const float radius = collider->Radius();
    if (std::fabs(stepX) > SMALLEST_STEP) {
      const engine::Vector2 direction{stepX >= 0.0f ? 1.0f : -1.0f, 0.0f};
      // The ray leaves the circle's edge and is as long as the step. A hit cancels the whole step
      // instead of shortening it: with a wall 2 units away, a step of 3.6 becomes 0 and the gap
      // stays.
      if (IsBlocked(center + direction * radius, direction, std::fabs(stepX))) stepX = 0.0f;
    }
    if (std::fabs(stepY) > SMALLEST_STEP) {
      const engine::Vector2 direction{0.0f, stepY >= 0.0f ? 1.0f : -1.0f};
      if (IsBlocked(center + direction * radius, direction, std::fabs(stepY))) stepY = 0.0f;
    }
  }
  if (stepX == 0.0f && stepY == 0.0f) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  transform.SetPosition({position.x + stepX, position.y + stepY, position.z});
}

bool Husband::IsBlocked(engine::Vector2 origin, engine::Vector2 direction, float length) {
  const std::size_t count = GetEngine().Physics().Raycast(origin, direction, length, std::span(_raycastResult));
  for (std::size_t i = 0; i < count; ++i) {
    const engine::RaycastHit2D& hit = _raycastResult[i];
    // His own object may turn up because the ray starts on his edge, and triggers must not stop
    // him.
    if (hit.gameObject != &GetGameObject() && !hit.isTrigger) return true;
  }
  return false;
}

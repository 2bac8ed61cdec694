/*
 * Turns two input axes into a displacement each frame, cancels the parts that a ray finds blocked,
 * and writes the rest to the transform. Start caches the player pointer that Update depends on,
 * and Update asks Blocked separately for each moving axis, so an object stopped on one axis can
 * still slide along the other. Movement goes through the transform alone; the physics body takes
 * the new place when the world next steps.
 */
#include "engine/input/InputMover.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {

namespace {
const bool registered = RegisterComponent<InputMover>("InputMover");
}

void InputMover::DeclareFields(FieldList<InputMover>& fields) {
  fields.Add("player", &InputMover::_player)
      .Add("horizontalAction", &InputMover::_horizontal)
      .Add("verticalAction", &InputMover::_vertical)
      .Add("speed", &InputMover::_speed)
      .Add("walkingParameter", &InputMover::_walkingParameter);
}

// An unknown player name leaves this null, and Update then returns at once.
void InputMover::Start() { _input = GetEngine().GetInput().FindPlayer(_player); }

bool InputMover::Blocked(Vector2 origin, Vector2 direction, float length) {
  const std::size_t count = GetEngine().Physics().Raycast(origin, direction, length, _hits);
  for (std::size_t i = 0; i < count; ++i) {
    if (_hits[i].gameObject != &GetGameObject() && !_hits[i].isTrigger) return true;
  }
  return false;
}

void InputMover::Update() {
  if (_input == nullptr) return;
  const Vector2 axis = _input->GetAxis2D(_horizontal, _vertical);
  // Set from the input and not from the final step, so the object still counts as walking while it
  // pushes against a wall.
  if (!_walkingParameter.empty()) {
    if (Animator* animator = GetComponent<Animator>()) animator->SetBool(_walkingParameter, axis.SquaredLength() > 0.0f);
  }
  const float deltaTime = static_cast<float>(GetEngine().GetTime().DeltaTime());
  Vector2 step{axis.x * _speed.x * deltaTime, axis.y * _speed.y * deltaTime};
  if (const CircleCollider2D* collider = GetComponent<CircleCollider2D>()) {
    // Both rays start from where the object stands before it moves.
    const Vector2 center = collider->WorldBounds().center;
    const float radius = collider->Radius();
    if (step.x != 0.0f) {
      // A unit direction puts the ray's start exactly one radius from the centre: with step.x = -5
      // and radius 50 it starts 50 units to the left and reaches 5 further.
      const Vector2 direction{std::copysign(1.0f, step.x), 0.0f};
      if (Blocked(center + direction * radius, direction, std::fabs(step.x))) step.x = 0.0f;
    }
    if (step.y != 0.0f) {
      const Vector2 direction{0.0f, std::copysign(1.0f, step.y)};
      if (Blocked(center + direction * radius, direction, std::fabs(step.y))) step.y = 0.0f;
    }
  }
  if (step == Vector2{}) return;
  Transform& transform = GetTransform();
  const Vector3 position = transform.Position();
  transform.SetPosition({position.x + step.x, position.y + step.y, position.z});
}

}  // namespace engine

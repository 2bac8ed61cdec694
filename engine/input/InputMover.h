#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class InputPlayer;

/// Walks its object by two axes of an input map player, on scaled time, and stops each
/// axis at solid colliders ahead: before a step it casts a ray from the edge of the
/// object's circle collider along the step, and a solid hit (not a trigger, not its own
/// object) cancels that axis for the frame. Triggers are walked through. With an
/// animator parameter named, it sets that bool while walking.
class InputMover final : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static void DeclareFields(FieldList<InputMover>& fields);

 protected:
  void Start() override;
  void Update() override;

 private:
  /// Whether a solid collider lies within `length` from `origin` along `direction`.
  bool Blocked(Vector2 origin, Vector2 direction, float length);

  std::string _player = "Lumenhold";
  std::string _horizontal = "Move Horizontal";
  std::string _vertical = "Move Vertical";
  Vector2 _speed{300.0f, 300.0f};
  std::string _walkingParameter;
  InputPlayer* _input = nullptr;
  RaycastHit2D _hits[3] = {};
};

}  // namespace engine

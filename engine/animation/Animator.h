#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Plays an animator controller on its object: the current state's sprite sequence, on
/// scaled time, moving between states by the controller's transitions as the parameters
/// change. It shows the current sprite on the object's `SpriteRenderer`.
///
/// Transitions are looked at once per frame in the late step, so parameters set in any
/// `Update` of the frame count in that same frame; at most one transition is taken per
/// frame. A trigger stays set until a transition that tests it is taken.
class Animator final : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static void DeclareFields(FieldList<Animator>& fields);

  /// Parameters by name. A name the controller does not have (or of another type) does
  /// nothing and reads as 0 / false, with one warning per name.
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  /// Null until the controller has loaded (or when it did not).
  const AnimatorController* Controller() const { return _controller ? &*_controller : nullptr; }
  /// The name of the state playing, empty without a controller.
  std::string_view CurrentState() const;
  /// The sprite the animation shows now, empty without a controller.
  std::string_view CurrentSprite() const;
  /// Seconds since the current state began.
  float StateTime() const { return _stateTime; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::optional<std::size_t> Lookup(std::string_view name, AnimatorController::ParameterType type) const;
  void Set(std::string_view name, AnimatorController::ParameterType type, float value);
  bool Holds(const AnimatorController::Condition& condition) const;
  void Enter(std::size_t state);
  /// Puts the current sprite on the object's sprite renderer, if it has one.
  void ShowSprite();

  std::string _controllerName;
  std::optional<AnimatorController> _controller;
  std::vector<float> _values;
  std::size_t _state = 0;
  float _stateTime = 0.0f;
  mutable std::vector<std::string> _warned;
};

}  // namespace engine

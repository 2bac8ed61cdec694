#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/camera/CameraPositionOverrider.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Camera;

/// Moves the camera on its object after the things it follows, once per frame after
/// the late steps: to the weighted middle of its follow targets, smoothed, kept inside
/// its boundaries, then through its position overriders. It changes only the object's
/// x and y; the depth stays. Sizes and positions are world units.
class FollowCamera final : public Behaviour {
 public:
  enum class Side { Top, Bottom, Left, Right };

  using Behaviour::Behaviour;
  ~FollowCamera() override;

  /// Scene fields: "target" (an object followed from the start, the camera placed on
  /// it), "smoothingSeconds", "boundaryTransitionSeconds".
  static void DeclareFields(FieldList<FollowCamera>& fields);

  /// Follows `target`, at its position plus `offset`, with a weight of 0..1 per axis in
  /// the weighted middle of all targets. The camera's goal glides from where it was to
  /// the new middle over `transitionSeconds`. Adding a target already followed replaces
  /// its settings.
  void AddFollowTarget(GameObject& target, float horizontalInfluence = 1.0f, float verticalInfluence = 1.0f,
                       float transitionSeconds = 0.0f, Vector2 offset = {});
  /// The goal glides from the old middle to the new one over `transitionSeconds`; with
  /// no targets left the camera stays where it is.
  void RemoveFollowTarget(const GameObject& target, float transitionSeconds = 0.0f);
  void RemoveAllFollowTargets(float transitionSeconds = 0.0f);
  /// Targets followed; destroyed targets are dropped.
  std::size_t FollowTargetCount() const;

  /// Jumps there now, no smoothing (boundaries still apply at the next update).
  void MoveInstantlyTo(Vector2 position);
  /// Jumps to where the targets are.
  void MoveInstantlyToTargets();

  /// Sets a boundary's current and target value and turns it on.
  void SetBoundary(Side side, float value);
  /// The current value moves to this over the boundary transition time.
  void SetTargetBoundary(Side side, float value);
  void DisableBoundary(Side side);
  bool IsBoundaryEnabled(Side side) const { return _boundaries[Index(side)].enabled; }
  float CurrentBoundary(Side side) const { return _boundaries[Index(side)].current; }
  float TargetBoundary(Side side) const { return _boundaries[Index(side)].target; }
  void SetBoundaryTransitionSeconds(float seconds) { _boundaryTransitionSeconds = seconds > 0.0f ? seconds : 0.0f; }

  /// Changes the camera's orthographic size (half the visible height) to `size` over
  /// `durationSeconds` with `ease`; 0 seconds changes it now.
  void UpdateScreenSize(float size, float durationSeconds = 0.0f, Ease ease = Ease::InOutQuad);

  /// The camera owns its overriders.
  CameraPositionOverrider& AddPositionOverrider(std::unique_ptr<CameraPositionOverrider> overrider);
  void RemovePositionOverrider(const CameraPositionOverrider& overrider);

  /// Seconds for the camera to close most (63%) of the distance to its goal; 0 keeps it
  /// exactly on the goal. The same on every frame rate.
  void SetSmoothingSeconds(float seconds) { _smoothingSeconds = seconds > 0.0f ? seconds : 0.0f; }

  /// The weighted middle of the targets (the camera's own position on an axis no target
  /// weighs on).
  Vector2 TargetsPosition() const;
  /// Where the camera is heading: the targets' middle, or on the way to it during a
  /// transition.
  Vector2 GoalPosition() const;
  /// One camera update; the frame loop calls it once per frame.
  void UpdateCamera(float deltaSeconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Target {
    Ref<GameObject> object;
    float horizontal = 1.0f;
    float vertical = 1.0f;
    Vector2 offset;
  };
  struct Boundary {
    bool enabled = false;
    float current = 0.0f;
    float target = 0.0f;
    float ratePerSecond = 0.0f;
  };

  static std::size_t Index(Side side) { return static_cast<std::size_t>(side); }
  Vector2 Clamp(Vector2 position) const;
  /// Starts a glide from the current goal; call before the targets change.
  void BeginTransition(float transitionSeconds);

  Ref<GameObject> _initialTarget;
  std::vector<Target> _targets;
  std::array<Boundary, 4> _boundaries{};
  std::vector<std::unique_ptr<CameraPositionOverrider>> _overriders;
  Vector2 _transitionFrom;
  float _transitionProgress = 1.0f;
  float _transitionRate = 0.0f;
  float _smoothingSeconds = 0.0f;
  float _boundaryTransitionSeconds = 1.0f;
  TweenHandle _sizeTween;
};

}  // namespace engine

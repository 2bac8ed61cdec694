/*
 * Steers an object's x and y towards the weighted mean of its targets. Most calls only change the
 * targets, boundaries or glide; UpdateCamera turns that state into a move, while the MoveInstantly
 * calls write the position at once. Enabling and disabling put the camera on and off the engine's
 * list of cameras to update. Each update starts from the transform as the last one left it, so
 * what an overrider added feeds into the next frame's smoothing. View size is separate and goes
 * through a tween.
 */
#include "engine/camera/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenShortcuts.h"

namespace engine {

namespace {

const bool registered = RegisterComponent<FollowCamera>("FollowCamera");

// Lands exactly on the goal instead of passing it: from 3 to 10 with step 4 gives 7, then 10.
float MoveTowards(float value, float goal, float step) {
  if (std::fabs(goal - value) <= step) return goal;
  return value + (goal > value ? step : -step);
}

}  // namespace

FollowCamera::~FollowCamera() = default;

void FollowCamera::DeclareFields(FieldList<FollowCamera>& fields) {
  fields.Add("target", &FollowCamera::_initialTarget)
      .Add("smoothingSeconds", &FollowCamera::_smoothingSeconds)
      .Add("boundaryTransitionSeconds", &FollowCamera::_boundaryTransitionSeconds);
}

void FollowCamera::Awake() {
  if (GameObject* target = _initialTarget.Get()) {
    AddFollowTarget(*target);
    MoveInstantlyToTargets();
  }
}

void FollowCamera::OnEnable() { GetEngine().GetFollowCameras().Add(*this); }

void FollowCamera::OnDisable() { GetEngine().GetFollowCameras().Remove(*this); }

void FollowCamera::BeginTransition(float transitionSeconds) {
  if (transitionSeconds <= 0.0f) {
    // Zero seconds also ends a glide already running.
    _transitionProgress = 1.0f;
    return;
  }
  // Read while the old progress still holds, so a glide cut short goes on from the point it had
  // reached instead of jumping.
  _transitionFrom = GoalPosition();
  _transitionProgress = 0.0f;
  _transitionRate = 1.0f / transitionSeconds;
}

void FollowCamera::AddFollowTarget(GameObject& target, float horizontalInfluence, float verticalInfluence,
                                   float transitionSeconds, Vector2 offset) {
  BeginTransition(transitionSeconds);
  auto found = std::find_if(_targets.begin(), _targets.end(), [&](const Target& t) { return t.object.Get() == &target; });
  Target& entry = found != _targets.end() ? *found : _targets.emplace_back();
  entry.object = &target;
  entry.horizontal = std::clamp(horizontalInfluence, 0.0f, 1.0f);
  entry.vertical = std::clamp(verticalInfluence, 0.0f, 1.0f);
  entry.offset = offset;
}

void FollowCamera::RemoveFollowTarget(const GameObject& target, float transitionSeconds) {
  BeginTransition(transitionSeconds);
  std::erase_if(_targets, [&](const Target& t) { return t.object.Get() == &target; });
}

void FollowCamera::RemoveAllFollowTargets(float transitionSeconds) {
  BeginTransition(transitionSeconds);
  _targets.clear();
}

std::size_t FollowCamera::FollowTargetCount() const {
  return static_cast<std::size_t>(std::count_if(_targets.begin(), _targets.end(), [](const Target& t) { return !t.object.IsEmpty(); }));
}

Vector2 FollowCamera::TargetsPosition() const {
  // The fallback for an axis whose weights sum to 0, which also avoids dividing by zero.
  const Vector2 own = GetTransform().Position().XY();
  float sumX = 0.0f, sumY = 0.0f, weightX = 0.0f, weightY = 0.0f;
  for (const Target& target : _targets) {
    const GameObject* object = target.object.Get();
    if (object == nullptr) continue;
    const Vector2 point = object->GetTransform().Position().XY() + target.offset;
    sumX += point.x * target.horizontal;
    sumY += point.y * target.vertical;
    weightX += target.horizontal;
    weightY += target.vertical;
  }
  // Targets at x 0 with weight 1 and x 10 with weight 0.25 give 2.5 / 1.25, so x 2. A lone target
  // counts in full at any weight above 0.
  return {weightX > 0.0f ? sumX / weightX : own.x, weightY > 0.0f ? sumY / weightY : own.y};
}

Vector2 FollowCamera::GoalPosition() const {
  const Vector2 targets = TargetsPosition();
  if (_transitionProgress >= 1.0f) return targets;
  // The targets are read afresh on each call, so the glide ends on them even if they move
  // meanwhile.
  return _transitionFrom + (targets - _transitionFrom) * Evaluate(Ease::InOutQuad, _transitionProgress);
}

void FollowCamera::MoveInstantlyTo(Vector2 position) {
  // Without this, a running glide would go on pulling the camera along its old path.
  _transitionProgress = 1.0f;
  Transform& transform = GetTransform();
  transform.SetPosition({position.x, position.y, transform.Position().z});
}

void FollowCamera::MoveInstantlyToTargets() { MoveInstantlyTo(TargetsPosition()); }

void FollowCamera::SetBoundary(Side side, float value) {
  Boundary& boundary = _boundaries[Index(side)];
  boundary = {true, value, value, 0.0f};
}

void FollowCamera::SetTargetBoundary(Side side, float value) {
  Boundary& boundary = _boundaries[Index(side)];
  // A disabled boundary has no current value worth gliding from, so it starts at the new one.
  if (!boundary.enabled) {
    SetBoundary(side, value);
    return;
  }
  boundary.target = value;
  // The rate comes from the distance, so any move takes the full transition time: from 10 to 4 in
  // 2 seconds is 3 units per second.
  boundary.ratePerSecond =
      _boundaryTransitionSeconds > 0.0f ? std::fabs(value - boundary.current) / _boundaryTransitionSeconds : 0.0f;
  // At rate 0 the update would never bring the value to its target, so it is set here.
  if (boundary.ratePerSecond == 0.0f) boundary.current = value;
}

void FollowCamera::DisableBoundary(Side side) { _boundaries[Index(side)].enabled = false; }

Vector2 FollowCamera::Clamp(Vector2 position) const {
  const Camera* camera = GetComponent<Camera>();
  // Half the view is kept free on each side, so the view's edges, not its centre, stop at the
  // boundaries. Without a camera the position itself is held inside.
  const Vector2 half = camera != nullptr ? camera->VisibleSize() * 0.5f : Vector2{};
  auto clampAxis = [](float value, float half, const Boundary& low, const Boundary& high) {
    const float min = low.current + half;
    const float max = high.current - half;
    // The view is wider than the gap, so it is centred: boundaries 0 and 10 with half size 8 give
    // limits 8 and 2, and the result is 5.
    if (low.enabled && high.enabled && min > max) return (low.current + high.current) / 2.0f;
    if (low.enabled) value = std::max(value, min);
    if (high.enabled) value = std::min(value, max);
    return value;
  };
  return {clampAxis(position.x, half.x, _boundaries[Index(Side::Left)], _boundaries[Index(Side::Right)]),
          clampAxis(position.y, half.y, _boundaries[Index(Side::Bottom)], _boundaries[Index(Side::Top)])};
}

void FollowCamera::UpdateScreenSize(float size, float durationSeconds, Ease ease) {
  Camera* camera = GetComponent<Camera>();
  if (camera == nullptr) return;
  // Done before the immediate case too, or a running tween would overwrite the size set there.
  GetEngine().GetTweens().Kill(_sizeTween);
  _sizeTween = {};
  if (durationSeconds <= 0.0f) {
    camera->SetOrthographicSize(size);
    return;
  }
  _sizeTween = TweenOrthographicSize(*camera, size, durationSeconds, {ease});
}

CameraPositionOverrider& FollowCamera::AddPositionOverrider(std::unique_ptr<CameraPositionOverrider> overrider) {
  const int order = overrider->Order();
  // Finds the place after equal orders. The list stays sorted only if an overrider's Order() does
  // not change once added.
  const auto place = std::upper_bound(_overriders.begin(), _overriders.end(), order,
                                      [](int value, const std::unique_ptr<CameraPositionOverrider>& o) { return value < o->Order(); });
  // The overrider lives on the heap, so the returned reference stays valid while the list grows,
  // until it is removed.
  return **_overriders.insert(place, std::move(overrider));
}

void FollowCamera::RemovePositionOverrider(const CameraPositionOverrider& overrider) {
  std::erase_if(_overriders, [&](const std::unique_ptr<CameraPositionOverrider>& o) { return o.get() == &overrider; });
}

void FollowCamera::UpdateCamera(float deltaSeconds) {
  // 1. Gone targets are dropped; a transition goes on.
  std::erase_if(_targets, [](const Target& t) { return t.object.IsEmpty(); });
  _transitionProgress = std::min(1.0f, _transitionProgress + _transitionRate * deltaSeconds);

  // 2. Towards the goal, smoothed the same at any frame rate.
  Transform& transform = GetTransform();
  const Vector3 current = transform.Position();
  const Vector2 goal = GoalPosition();
  // The remainders multiply, so frame length does not matter: with 0.5 seconds of smoothing, two
  // steps of 0.25 leave 0.61 * 0.61 = 0.37 of the distance, as does one step of 0.5.
  const float share = _smoothingSeconds > 0.0f ? 1.0f - std::exp(-deltaSeconds / _smoothingSeconds) : 1.0f;
  Vector2 position = current.XY() + (goal - current.XY()) * share;

  // 3. Boundaries move to their targets, then hold the view inside them.
  for (Boundary& boundary : _boundaries) boundary.current = MoveTowards(boundary.current, boundary.target, boundary.ratePerSecond * deltaSeconds);
  // Clamping after smoothing holds the view inside even when the goal lies beyond a boundary.
  position = Clamp(position);

  // 4. The overriders have the last word, in their order.
  Vector3 result{position.x, position.y, current.z};
  for (const auto& overrider : _overriders) result = overrider->OverridePosition(deltaSeconds, result);
  transform.SetPosition(result);
}

}  // namespace engine

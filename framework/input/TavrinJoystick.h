#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/input/TavrinAnimationCurve.h"
#include "framework/input/TavrinJoystickDirection.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

/// An on-screen analogue stick: a base image and a knob that a finger drags. The knob's
/// position relative to its parent is the deflection, so the parent's origin is the
/// stick's centre; distances are in that parent's units. The stick reports the angle,
/// distance, unit vector and sector of the deflection, nothing inside the dead zone.
///
/// The object carrying the stick must itself be hit by the UI hit test (a raycast
/// target on it): `TavrinJoystickManager` hands a finger that touches down on it to it,
/// and feeds it that finger's moves and its release. A stick registers with the
/// manager under `JoystickId` when it is created and leaves when it is destroyed.
///
/// Released, the knob glides back to the centre over 23 frames and snaps there in the
/// 24th. With `HideWhenNotTouched` the whole stick (`FadeGroup`) is invisible until a
/// finger holds it, fading in and out on scaled time.
class TavrinJoystick final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TavrinJoystick>& fields);

  /// The glide back adds this to its fraction each frame.
  static constexpr float RETURN_STEP = 0.045f;
  /// The distance reported for a deflection beyond `MaximumTopDistanceFromCenter`,
  /// whatever that maximum is.
  static constexpr float CLAMPED_DISTANCE = 60.0f;

  std::string JoystickId;
  /// Moved under the finger at touch down when `SnapToFinger` is set.
  engine::Ref<engine::Image> JoystickBaseImage;
  /// The knob.
  engine::Ref<engine::RectTransform> JoystickTopImage;
  float DeadZoneDistance = 35.0f;
  /// The radius the knob is held within.
  float MaximumTopDistanceFromCenter = 100.0f;
  bool SnapToFinger = false;
  bool HideWhenNotTouched = false;
  float HideAnimationTime = 0.2f;
  float ShowAnimationTime = 0.2f;
  /// The transparency of the whole stick.
  engine::Ref<engine::CanvasGroup> FadeGroup;
  /// Shape the fades: time fraction to progress fraction.
  bool UseCustomAnimationForHide = false;
  TavrinAnimationCurve CustomAnimationForHide;
  bool UseCustomAnimationForShow = false;
  TavrinAnimationCurve CustomAnimationForShow;

  /// Degrees from the positive horizontal axis, counter-clockwise, 0 up to 360; inside
  /// the dead zone it keeps its last value, released it is 0.
  float PressingAngle() const { return _pressingAngle; }
  /// The deflection's length; 0 inside the dead zone, `CLAMPED_DISTANCE` beyond the
  /// maximum.
  float PressingDistance() const { return _pressingDistance; }
  /// The unit vector of the deflection; zero inside the dead zone and while released.
  engine::Vector2 PressingVector() const { return _pressingVector; }
  TavrinJoystickDirection PressingDirection() const { return _pressingDirection; }

  /// The sector of an angle in degrees (0 up to 360): a boundary angle belongs to the
  /// sector after it, counter-clockwise (22.5 is `TopRight`), and 337.5 and above wrap
  /// to `Right`.
  static TavrinJoystickDirection DirectionOf(float angleDegrees);

  /// A finger at this screen position (pixels, y up) takes hold of the stick.
  void RegisterFinger(engine::Vector2 position);
  /// The holding finger moved here: the knob follows it within the maximum radius.
  void RegisterFingerMovement(engine::Vector2 position);
  /// No finger holds the stick any more: it reports nothing and the knob glides back.
  void ReleaseFinger();
  /// Fade in or out (with `HideWhenNotTouched`); nothing while the stick is inactive or
  /// the application quits.
  void Show();
  void Hide();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  engine::Routine ReturnToCenter();
  engine::Routine Fade(float timeTarget, float alphaTarget);
  void StartFade(float duration, float alphaTarget, bool useCurve, const TavrinAnimationCurve& curve);
  void SetKnob(engine::Vector2 local);

  float _pressingAngle = 0.0f;
  float _pressingDistance = 0.0f;
  engine::Vector2 _pressingVector;
  TavrinJoystickDirection _pressingDirection = TavrinJoystickDirection::None;
  bool _fingerPressed = false;
  bool _isApplicationQuitting = false;
  engine::RoutineHandle _fade;
  const TavrinAnimationCurve* _activeCurve = nullptr;
};

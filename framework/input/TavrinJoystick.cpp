/*
 * Turns a finger's screen position into a knob deflection with its angle, distance, unit vector
 * and sector, and fades the stick in and out. `RegisterFinger` starts a hold,
 * `RegisterFingerMovement` recomputes the reported values, and `ReleaseFinger` clears them and
 * starts the glide to the centre. Glide and fade are routines that advance once a frame:
 * `_fingerPressed` tells the glide that a new hold has begun, and `_fade` is the handle by which a
 * new fade stops the one before it.
 */
#include "framework/input/TavrinJoystick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/TavrinLogger.h"
#include "framework/input/TavrinJoystickManager.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinJoystick>("TavrinJoystick");

constexpr float DEGREES_PER_RADIAN = 57.29578f;

// The unsigned angle between two vectors, in degrees.
float Angle(engine::Vector2 from, engine::Vector2 to) {
  const float lengths = std::sqrt(from.SquaredLength() * to.SquaredLength());
  // A zero vector has no direction and would divide by zero below.
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where `acos` gives NaN.
  return std::acos(std::clamp(engine::Vector2::Dot(from, to) / lengths, -1.0f, 1.0f)) * DEGREES_PER_RADIAN;
}

}  // namespace

void TavrinJoystick::DeclareFields(engine::FieldList<TavrinJoystick>& fields) {
  fields.Add("JoystickId", &TavrinJoystick::JoystickId)
      .Add("JoystickBaseImage", &TavrinJoystick::JoystickBaseImage)
      .Add("JoystickTopImage", &TavrinJoystick::JoystickTopImage)
      .Add("DeadZoneDistance", &TavrinJoystick::DeadZoneDistance)
      .Add("MaximumTopDistanceFromCenter", &TavrinJoystick::MaximumTopDistanceFromCenter)
      .Add("SnapToFinger", &TavrinJoystick::SnapToFinger)
      .Add("HideWhenNotTouched", &TavrinJoystick::HideWhenNotTouched)
      .Add("HideAnimationTime", &TavrinJoystick::HideAnimationTime)
      .Add("ShowAnimationTime", &TavrinJoystick::ShowAnimationTime)
      .Add("FadeGroup", &TavrinJoystick::FadeGroup)
      .Add("UseCustomAnimationForHide", &TavrinJoystick::UseCustomAnimationForHide)
      .Add("CustomAnimationForHide", &TavrinJoystick::CustomAnimationForHide)
      .Add("UseCustomAnimationForShow", &TavrinJoystick::UseCustomAnimationForShow)
      .Add("CustomAnimationForShow", &TavrinJoystick::CustomAnimationForShow);
}

TavrinJoystickDirection TavrinJoystick::DirectionOf(float angleDegrees) {
  // Half a sector is added so that sectors are centred on their direction: 22.5 gives 45 / 45 = 1,
  // `TopRight`; 350 gives 372.5 / 45, truncated to 8, which `& 7` wraps to 0, `Right`.
  return static_cast<TavrinJoystickDirection>(static_cast<int>((angleDegrees + 22.5f) / 45.0f) & 7);
}

void TavrinJoystick::Awake() {
  if (!JoystickTopImage) TavrinLogger::LogError("TavrinJoystick: {0} has no knob (JoystickTopImage)!", GetGameObject().Path());
  if (HideWhenNotTouched && !FadeGroup) {
    TavrinLogger::LogError("TavrinJoystick: {0} hides when not touched but has no FadeGroup!", GetGameObject().Path());
  }
  TavrinJoystickManager::RegisterJoystick(*this);
  if (HideWhenNotTouched) Hide();
}

void TavrinJoystick::OnEnable() {
  // A stick that a finger already deflects stays visible.
  if (!HideWhenNotTouched || _pressingVector != engine::Vector2{}) return;
  // Invisible at once: a fade still running from the creation would show it again.
  if (_fade) StopRoutine(std::exchange(_fade, {}));
  if (engine::CanvasGroup* group = FadeGroup.Get()) group->SetAlpha(0.0f);
}

void TavrinJoystick::OnDestroy() { TavrinJoystickManager::UnregisterJoystick(*this); }

void TavrinJoystick::OnApplicationQuit() { _isApplicationQuitting = true; }

void TavrinJoystick::SetKnob(engine::Vector2 local) {
  if (engine::RectTransform* knob = JoystickTopImage.Get()) knob->GetTransform().SetLocalPosition({local.x, local.y, 0.0f});
}

void TavrinJoystick::RegisterFinger(engine::Vector2 position) {
  if (SnapToFinger) {
    if (engine::Image* base = JoystickBaseImage.Get()) {
      // Moved before the deflection is measured, so a knob placed under the base is measured from
      // the new centre.
      if (auto* rect = base->GetComponent<engine::RectTransform>()) rect->SetScreenPosition(position);
    }
  }
  _fingerPressed = true;
  RegisterFingerMovement(position);
  if (HideWhenNotTouched) Show();
}

void TavrinJoystick::RegisterFingerMovement(engine::Vector2 position) {
  engine::RectTransform* knob = JoystickTopImage.Get();
  if (knob == nullptr) return;
  // The transform does the conversion: the knob is put at the screen point, and its local position
  // is read back as the deflection.
  knob->SetScreenPosition(position);
  const engine::Vector2 deflection = knob->GetTransform().LocalPosition().XY();
  SetKnob(deflection);
  _pressingDistance = deflection.Length();

  if (_pressingDistance < DeadZoneDistance) {
    _pressingDistance = 0.0f;
    _pressingDirection = TavrinJoystickDirection::None;
    _pressingVector = {};
    SetKnob({});
    return;
  }

  _pressingVector = _pressingDistance > 0.00001f ? deflection / _pressingDistance : engine::Vector2{};
  _pressingAngle = Angle({1.0f, 0.0f}, _pressingVector);
  // The unsigned angle ends at 180, so the lower half is mirrored: straight down measures 90 and
  // becomes (180 - 90) + 180 = 270.
  if (_pressingVector.y < 0.0f) _pressingAngle = (180.0f - _pressingAngle) + 180.0f;
  _pressingDirection = DirectionOf(_pressingAngle);

  if (_pressingDistance > MaximumTopDistanceFromCenter) {
    _pressingDistance = CLAMPED_DISTANCE;
    // The knob stops on the circle in the finger's direction: with a maximum of 100, a deflection
    // of (120, 0) puts it at (100, 0).
    SetKnob(_pressingVector * MaximumTopDistanceFromCenter);
  }
}

void TavrinJoystick::ReleaseFinger() {
  _fingerPressed = false;
  _pressingAngle = 0.0f;
  _pressingDirection = TavrinJoystickDirection::None;
  _pressingDistance = 0.0f;
  _pressingVector = {};
  if (GetGameObject().IsActiveInHierarchy()) StartRoutine(ReturnToCenter());
  if (HideWhenNotTouched) Hide();
}

engine::Routine TavrinJoystick::ReturnToCenter() {
  for (float fraction = 0.0f;; fraction += RETURN_STEP) {
    if (fraction >= 1.0f) {
      SetKnob({});
      co_return;
    }
    if (_fingerPressed) co_return;
    if (engine::RectTransform* knob = JoystickTopImage.Get()) {
      // Each step scales what the last one left, so the shrinking compounds: a knob at 100 goes to
      // 100, 95.5, then 95.5 * 0.91 = 86.9.
      SetKnob(knob->GetTransform().LocalPosition().XY() * (1.0f - std::clamp(fraction, 0.0f, 1.0f)));
    }
    co_await engine::EndOfFrame();
  }
}

void TavrinJoystick::Show() { StartFade(ShowAnimationTime, 1.0f, UseCustomAnimationForShow, CustomAnimationForShow); }

void TavrinJoystick::Hide() { StartFade(HideAnimationTime, 0.0f, UseCustomAnimationForHide, CustomAnimationForHide); }

void TavrinJoystick::StartFade(float duration, float alphaTarget, bool useCurve, const TavrinAnimationCurve& curve) {
  if (_isApplicationQuitting || !IsActiveAndEnabled()) return;
  if (_fade) StopRoutine(std::exchange(_fade, {}));
  // Points into this stick's own curve field, so it stays valid as long as the stick does.
  _activeCurve = useCurve ? &curve : nullptr;
  // A duration of 0 or less becomes the smallest positive float, so the loop in `Fade` still runs
  // instead of leaving the alpha untouched.
  _fade = StartRoutine(Fade(std::max(duration, std::numeric_limits<float>::denorm_min()), alphaTarget));
}

engine::Routine TavrinJoystick::Fade(float timeTarget, float alphaTarget) {
  const engine::CanvasGroup* group = FadeGroup.Get();
  // Starting from the current alpha lets a fade replace another without a jump: from 0.4 towards
  // 1, a progress of 0.5 gives 0.4 + 0.6 * 0.5 = 0.7.
  const float start = group != nullptr ? group->Alpha() : 1.0f;
  float elapsed = 0.0f;
  while (elapsed < timeTarget) {
    co_await engine::EndOfFrame();
    elapsed += static_cast<float>(GetEngine().GetTime().DeltaTime());
    float progress = elapsed / timeTarget;
    if (_activeCurve != nullptr) progress = _activeCurve->Evaluate(progress);
    // Fetched again after each wait, since the group may be gone by the next frame.
    if (engine::CanvasGroup* fading = FadeGroup.Get()) {
      fading->SetAlpha(start + (alphaTarget - start) * std::clamp(progress, 0.0f, 1.0f));
    }
  }
  // The loop has waited at least one frame, so `StartFade` has stored the handle by now; clearing
  // it leaves no finished routine to stop later.
  _fade = {};
}

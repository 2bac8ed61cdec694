/*
 * Plays one fade in and out on the object's canvas group. `Awake` hides the group before `Start`
 * launches the routine, which does the timing while the tweens change the alpha.
 */
#include "game/screens/TimedFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool registered = engine::RegisterComponent<TimedFade>("TimedFade");

}  // namespace

void TimedFade::DeclareFields(engine::FieldList<TimedFade>& fields) {
  using T = TimedFade;
  fields.Add("Delay", &T::Delay).Add("FadeIn", &T::FadeIn).Add("Hold", &T::Hold).Add("FadeOut", &T::FadeOut);
}

void TimedFade::Awake() {
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->SetAlpha(0.0f);
  } else {
    // Without a group the routine still runs, but `FadeTo` then does nothing.
    TavrinLogger::LogError("TimedFade: {0} has no canvas group to fade!", GetGameObject().Path());
  }
}

void TimedFade::Start() { StartRoutine(Play()); }

void TimedFade::FadeTo(float alpha, float durationSeconds) {
  if (auto* group = GetComponent<engine::CanvasGroup>())
    engine::TweenAlpha(*group, alpha, durationSeconds, engine::Ease::InOutQuad);
}

engine::Routine TimedFade::Play() {
  co_await engine::Seconds(Delay);
  FadeTo(1.0f, FadeIn);
  // The tween runs beside the routine, so this wait covers the fade as well as the hold. With the
  // defaults the group is full at 0.5 s, starts to go at 1.5 s and is gone at 2 s.
  co_await engine::Seconds(FadeIn + Hold);
  FadeTo(0.0f, FadeOut);
}

/*
 * Starts tweens on common component values by handing the engine's tween list a getter, a setter
 * and the component itself as target. The getter is read once, at the start; the setter then runs
 * on each update. Both hold a plain reference to the component, so passing that same component as
 * the target matters: the list drops the tween once its target is gone.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

TweenHandle TweenVolume(AudioSource& source, float to, float durationSeconds, TweenSettings settings) {
  return source.GetEngine().GetTweens().To(
      source, [&source] { return source.Volume(); }, [&source](float volume) { source.SetVolume(volume); }, to,
      durationSeconds, std::move(settings));
}

// A new fade does not stop one already running: both write each frame and the later one lands
// last. Call KillTweensOf first to replace it.
TweenHandle TweenAlpha(Graphic& graphic, float to, float durationSeconds, TweenSettings settings) {
  return graphic.GetEngine().GetTweens().To(
      graphic, [&graphic] { return graphic.Alpha(); }, [&graphic](float alpha) { graphic.SetAlpha(alpha); }, to,
      durationSeconds, std::move(settings));
}

TweenHandle TweenAlpha(CanvasGroup& group, float to, float durationSeconds, TweenSettings settings) {
  return group.GetEngine().GetTweens().To(
      group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, to, durationSeconds,
      std::move(settings));
}

TweenHandle TweenOrthographicSize(Camera& camera, float to, float durationSeconds, TweenSettings settings) {
  return camera.GetEngine().GetTweens().To(
      camera, [&camera] { return camera.OrthographicSize(); }, [&camera](float size) { camera.SetOrthographicSize(size); },
      to, durationSeconds, std::move(settings));
}

}  // namespace engine

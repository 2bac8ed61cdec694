#include "engine/tween/TweenShortcuts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

TweenHandle TweenVolume(AudioSource& source, float to, float durationSeconds, TweenSettings settings) {
  return source.GetEngine().GetTweens().To(
      source, [&source] { return source.Volume(); }, [&source](float volume) { source.SetVolume(volume); }, to,
      durationSeconds, std::move(settings));
}

}  // namespace engine

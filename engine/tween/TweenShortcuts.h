#pragma once

#include "engine/tween/Tweens.h"

namespace engine {

class AudioSource;

/// Tweens of the values games fade most, on the engine's tweens; the tween belongs to
/// the component, so it ends with it.
TweenHandle TweenVolume(AudioSource& source, float to, float durationSeconds, TweenSettings settings = {});

}  // namespace engine

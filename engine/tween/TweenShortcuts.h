#pragma once

#include "engine/tween/Tweens.h"

namespace engine {

class AudioSource;
class Camera;
class CanvasGroup;
class Graphic;

/// Tweens of the values games fade most, on the engine's tweens; the tween belongs to
/// the component, so it ends with it.
TweenHandle TweenVolume(AudioSource& source, float to, float durationSeconds, TweenSettings settings = {});
/// An image's (or any UI graphic's) alpha, or a whole group's.
TweenHandle TweenAlpha(Graphic& graphic, float to, float durationSeconds, TweenSettings settings = {});
TweenHandle TweenAlpha(CanvasGroup& group, float to, float durationSeconds, TweenSettings settings = {});
/// Half the visible height, in world units.
TweenHandle TweenOrthographicSize(Camera& camera, float to, float durationSeconds, TweenSettings settings = {});

}  // namespace engine

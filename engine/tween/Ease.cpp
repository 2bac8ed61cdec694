/*
 * Maps a tween's linear progress to eased progress with one closed formula per curve, keeping no
 * state; progress is clamped first, so overshoot holds the end value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The halves mirror each other and meet at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      const float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
    case Ease::OutSine: return std::sin(t * pi / 2.0f);
    case Ease::InOutSine: return (1.0f - std::cos(t * pi)) / 2.0f;
  }
  // Reached only by a value outside the enumerators, which then moves linearly.
  return t;
}

}  // namespace engine

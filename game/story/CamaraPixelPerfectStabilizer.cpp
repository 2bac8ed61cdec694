#include "game/story/CamaraPixelPerfectStabilizer.h"

#include <cmath>

engine::Vector3 CamaraPixelPerfectStabilizer::OverridePosition(float /*deltaSeconds*/, engine::Vector3 proposed) {
  // nearbyint rounds by the current rounding mode, to nearest with halves to even by
  // default; std::round would take halves away from zero.
  return {std::nearbyint(proposed.x), std::nearbyint(proposed.y), std::trunc(proposed.z)};
}

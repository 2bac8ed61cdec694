#pragma once

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Recipe.h"

namespace soundgen {

struct Rendering {
  Stereo audio;
  double loudnessLufs = 0;
  double peakDbfs = 0;
  double limitedDb = 0;  // how far the limiter had to pull the loudest peak down
};

/// Plays every track of the recipe through its instrument, mixes, adds delay and reverb,
/// wraps the tails of a loop into its start, and brings the result to the recipe's
/// loudness without a sample above its ceiling. Throws RecipeError.
Rendering Render(const Recipe& recipe);

} // namespace soundgen

#pragma once

namespace engine {

/// How a tween's progress maps to its value's progress: "In" starts slow, "Out" ends
/// slow, "InOut" does both.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine };

/// The eased progress for `t` in 0..1 (clamped); 0 gives 0 and 1 gives 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace engine

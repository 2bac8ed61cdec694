#pragma once

#include <span>

namespace engine {

/// Integrated loudness of interleaved float audio in LUFS, measured as broadcast meters
/// do: K-weighting, 400 ms blocks with 75 % overlap, an absolute gate at -70 LUFS and a
/// relative gate 10 LU below the ungated level. A clip shorter than one block is measured
/// as a single block, so short effects still get a comparable figure. Silence (or no
/// block above the absolute gate) reads as -infinity.
/// Pure computation: no allocation beyond the block list, no platform calls.
double IntegratedLoudness(std::span<const float> interleaved, int channels, int sampleRate);

/// Largest absolute sample value in dBFS (-infinity for silence).
double PeakDbfs(std::span<const float> interleaved);

} // namespace engine

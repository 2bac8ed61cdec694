#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/soundgen/Recipe.h"

namespace soundgen {

/// What an instrument needs to know to play one note.
struct NoteContext {
  double frequency = 440;
  double endFrequency = 440;  // glides from frequency to this over the gate
  double velocity = 0.8;
  int64_t gateFrames = 0;     // how long the key is held
  uint64_t seed = 0;          // the note's own random seed
  int index = 0;              // running number of the note in its track
};

/// One sound engine configured from an instrument definition. Render() writes the whole
/// note, attack to silence, into fresh stereo buffers starting at the note's first frame.
class Instrument {
public:
  virtual ~Instrument() = default;
  virtual void Render(const NoteContext& note, std::vector<float>& left,
                      std::vector<float>& right) const = 0;
};

/// Builds the engine named by the definition ("modal", "synth", "voice"). Throws
/// RecipeError for an unknown engine or setting.
std::unique_ptr<Instrument> MakeInstrument(const InstrumentDef& def);

std::unique_ptr<Instrument> MakeModal(const Params& params);
std::unique_ptr<Instrument> MakeSynth(const Params& params);
std::unique_ptr<Instrument> MakeVoice(const Params& params);

} // namespace soundgen

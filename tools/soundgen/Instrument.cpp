/*
 * Picks the sound engine by the name in an instrument's definition and hands it the settings;
 * names must match exactly, including case.
 */
#include "tools/soundgen/Instrument.h"

namespace soundgen {

std::unique_ptr<Instrument> MakeInstrument(const InstrumentDef& def) {
  if (def.engine == "modal") {
    return MakeModal(def.params);
  }
  if (def.engine == "synth") {
    return MakeSynth(def.params);
  }
  if (def.engine == "voice") {
    return MakeVoice(def.params);
  }
  throw RecipeError(def.params.where + ": unknown engine '" + def.engine +
                    "' (known: modal, synth, voice)");
}

} // namespace soundgen

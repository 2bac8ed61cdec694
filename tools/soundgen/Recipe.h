#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 48000;

/// A recipe that cannot be read; the message starts with "file:line: ".
class RecipeError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// Named settings of an instrument, a track or an effect: "key value value ...".
/// Reading a key checks its form; Check() refuses keys nobody reads, so a typo in a
/// recipe is an error instead of a silently ignored setting.
class Params {
public:
  void Set(const std::string& key, std::vector<std::string> values);
  bool Has(std::string_view key) const;
  double Number(std::string_view key, double fallback) const;
  std::vector<double> Numbers(std::string_view key) const;
  std::string Word(std::string_view key, std::string_view fallback) const;
  std::vector<std::string> Words(std::string_view key) const;
  void Check(std::initializer_list<std::string_view> known) const;

  /// Where these settings were written, for messages.
  std::string where;

private:
  std::map<std::string, std::vector<std::string>, std::less<>> _values;
};

/// One note (or one note of a chord): times in beats, pitches as MIDI numbers.
struct NoteEvent {
  double startBeat = 0;
  double durationBeats = 1;
  double pitch = 60;
  double endPitch = 60;   // differs from pitch for a glide ("A3>F3")
  double velocity = 0.8;  // 0..1
  int chordIndex = 0;     // position inside its chord, for rolled chords
  int index = 0;          // running number of the note in its track
};

struct InstrumentDef {
  std::string name;
  std::string engine;
  Params params;
};

struct Track {
  std::string name;
  std::string instrument;
  Params options;
  std::vector<NoteEvent> notes;
};

struct Recipe {
  std::string clipName;
  double tempo = 60;
  int meter = 4;
  double lengthSeconds = 0;  // 0: as long as the notes and their tails
  bool loop = false;
  double loudnessLufs = -18;
  double ceilingDbfs = -1;
  uint64_t seed = 1;
  std::vector<InstrumentDef> instruments;
  std::vector<Track> tracks;
  Params reverb;
  Params delay;
  bool hasReverb = false;
  bool hasDelay = false;
  /// The recipe and every file it includes, for the build's dependency file.
  std::vector<std::filesystem::path> sources;

  double BeatSeconds() const { return 60.0 / tempo; }
  const InstrumentDef* FindInstrument(std::string_view name) const;
};

/// Reads a recipe and the files it includes. Throws RecipeError.
Recipe ParseRecipe(const std::filesystem::path& path);

} // namespace soundgen

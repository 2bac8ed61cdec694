// Reads the recipe format described in content/audio/README.md: statements of one
// keyword and its words, continued on indented lines; "#" after a blank starts a comment.
#include "tools/soundgen/Recipe.h"

#include "tools/soundgen/Random.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace soundgen {
namespace {

// Turns a recipe file into a Recipe in two steps. LoadStatements flattens the file and its
// includes into one list of statements; ParseRecipe then runs through it in order, with
// ReadOptions storing the settings of a statement and NoteReader expanding its notes. Order
// matters: length uses the tempo and meter read so far, a scatter the seed so far, and a track
// needs its instrument and patterns defined above it. Settings stay text until Params is asked for
// them, so their place is kept along with them for the message of a RecipeError.
struct Statement {
  std::string where;  // "file:line"
  std::vector<std::string> words;
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw RecipeError(where + ": " + message);
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    // Only the first character counts, so 'F#3' keeps its sharp while '#3' ends the line.
    if (word[0] == '#') {
      break;
    }
    words.push_back(word);
  }
  return words;
}

// Reads the whole file before it follows an include, since an indented line may still add words to
// the last statement. Included statements land where the include stood, and an indented line can
// continue only a statement of its own file. sources gets the recipe first; a file included twice
// is listed twice.
void LoadStatements(const std::filesystem::path& path, std::vector<Statement>& out,
                    std::vector<std::filesystem::path>& sources, int depth) {
  // The recipe itself is depth 0. A file that includes itself ends here instead of recursing
  // without limit.
  if (depth > 8) {
    Fail(path.string(), "includes nest too deep");
  }
  std::ifstream in(path);
  if (!in) {
    throw RecipeError(path.string() + ": cannot be read");
  }
  sources.push_back(std::filesystem::absolute(path).lexically_normal());
  std::string line;
  int number = 0;
  std::vector<Statement> own;
  while (std::getline(in, line)) {
    ++number;
    std::vector<std::string> words = SplitWords(line);
    // Blank and comment lines do not end a statement, so the next indented line still continues
    // it. Past this test the line has a first character to look at.
    if (words.empty()) {
      continue;
    }
    const std::string where = path.filename().string() + ":" + std::to_string(number);
    const bool continues = line[0] == ' ' || line[0] == '\t';
    if (continues) {
      if (own.empty()) {
        Fail(where, "an indented line continues no statement");
      }
      own.back().words.insert(own.back().words.end(), words.begin(), words.end());
    } else {
      own.push_back({where, std::move(words)});
    }
  }
  for (Statement& s : own) {
    if (s.words[0] == "include") {
      if (s.words.size() != 2) {
        Fail(s.where, "include takes one file name");
      }
      // The name is relative to the file that holds the include, not to the recipe or the working
      // directory.
      LoadStatements(path.parent_path() / s.words[1], out, sources, depth + 1);
    } else {
      out.push_back(std::move(s));
    }
  }
}

// Accepts a number that fills the whole text, or a quotient: '3/4' is 0.75. The text splits at the
// first slash and the rest is read the same way, so '1/2/4' is 1/(2/4) = 2. value means something
// only when the result is true.
bool ParseDouble(std::string_view text, double& value) {
  const auto slash = text.find('/');
  if (slash != std::string_view::npos) {
    double num = 0;
    double den = 0;
    if (!ParseDouble(text.substr(0, slash), num) || !ParseDouble(text.substr(slash + 1), den) ||
        den == 0) {
      return false;
    }
    value = num / den;
    return true;
  }
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

double NumberOrFail(const std::string& where, std::string_view text) {
  double value = 0;
  if (!ParseDouble(text, value)) {
    Fail(where, "'" + std::string(text) + "' is not a number");
  }
  return value;
}

/// MIDI number of a name such as "C4", "F#3" or "Bb2"; false for anything else.
bool ParsePitch(std::string_view text, double& midi) {
  if (text.size() < 2) {
    return false;
  }
  // Semitones above C, because octave numbers change at C and not at A.
  static constexpr int STEPS[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = text[0];
  if (letter < 'A' || letter > 'G') {
    return false;
  }
  int semitone = STEPS[letter - 'A'];
  size_t i = 1;
  if (text[i] == '#') {
    ++semitone;
    ++i;
  } else if (text[i] == 'b') {
    --semitone;
    ++i;
  }
  int octave = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data() + i, end, octave);
  if (ec != std::errc() || ptr != end || i == text.size()) {
    return false;
  }
  // C4 gives 12 * 5 + 0 = 60 and Bb2 gives 12 * 3 + 10 = 46.
  midi = 12.0 * (octave + 1) + semitone;
  return true;
}

// Tells ReadOptions where settings end. Only the part before the first ':', '+' or '>' is tested,
// so 'C4+X' counts as a note here and NoteReader reports the X. 'v=0.5' looks like a setting but
// is a note word, so no setting can be called v.
bool IsNoteWord(const std::string& w) {
  double unused = 0;
  const std::string head = w.substr(0, w.find_first_of(":+>"));
  return w == "|" || w[0] == '@' || w[0] == '$' || w.rfind("v=", 0) == 0 || head == "r" ||
         ParsePitch(head, unused);
}

/// Turns note words into events, expanding "$pattern^transpose*repeat".
class NoteReader {
public:
  NoteReader(const std::map<std::string, std::vector<std::string>, std::less<>>& patterns,
             int meter, std::string where)
      : _patterns(patterns), _meter(meter), _where(std::move(where)) {}

  // Place, duration and velocity are members and carry over from word to word, into patterns and
  // out again; only the transposition is passed down and ends with its pattern. The depth limit
  // stops a pattern that plays itself.
  void Read(const std::vector<std::string>& words, double transpose, int depth) {
    if (depth > 8) {
      Fail(_where, "patterns nest too deep");
    }
    for (const std::string& w : words) {
      ReadWord(w, transpose, depth);
    }
  }

  std::vector<NoteEvent> TakeNotes() { return std::move(_notes); }

private:
  void ReadWord(const std::string& w, double transpose, int depth) {
    if (w == "|") {
      // A bar line moves nothing, it only checks the count: in a meter of 4, beat 8 passes and
      // beat 7.5 fails. The tolerance forgives the rounding of lengths such as 1/3.
      const double bars = _cursor / _meter;
      if (std::fabs(bars - std::round(bars)) > 1e-6) {
        Fail(_where, "bar line at beat " + std::to_string(_cursor) + ", which is not on a bar");
      }
      return;
    }
    if (w[0] == '@') {
      // Beats count from the start of the track, inside a pattern too. Jumping back is allowed and
      // lays a second voice over the first.
      _cursor = NumberOrFail(_where, std::string_view(w).substr(1));
      return;
    }
    if (w.rfind("v=", 0) == 0) {
      _velocity = NumberOrFail(_where, std::string_view(w).substr(2));
      return;
    }
    if (w[0] == '$') {
      ReadPattern(w, transpose, depth);
      return;
    }
    const auto colon = w.find(':');
    if (colon != std::string::npos) {
      // The duration stays for the words after it: in 'C4:2 D4' both notes last 2 beats.
      _duration = NumberOrFail(_where, std::string_view(w).substr(colon + 1));
      if (_duration <= 0) {
        Fail(_where, "a duration must be positive in '" + w + "'");
      }
    }
    const std::string pitches = w.substr(0, colon);
    if (pitches != "r") {
      std::string target;
      std::string chord = pitches;
      if (const auto arrow = pitches.find('>'); arrow != std::string::npos) {
        chord = pitches.substr(0, arrow);
        target = pitches.substr(arrow + 1);
      }
      int chordIndex = 0;
      std::istringstream parts(chord);
      std::string part;
      double glideTo = 0;
      if (!target.empty() && !ParsePitch(target, glideTo)) {
        Fail(_where, "'" + target + "' is not a pitch");
      }
      while (std::getline(parts, part, '+')) {
        double midi = 0;
        if (!ParsePitch(part, midi)) {
          Fail(_where, "'" + part + "' is not a pitch");
        }
        NoteEvent e;
        e.startBeat = _cursor;
        e.durationBeats = _duration;
        e.pitch = midi + transpose;
        // The notes of a chord all glide to the one target. Transposition shifts both ends, so the
        // glide keeps its interval.
        e.endPitch = (target.empty() ? midi : glideTo) + transpose;
        e.velocity = _velocity;
        e.chordIndex = chordIndex++;
        e.index = static_cast<int>(_notes.size());
        _notes.push_back(e);
      }
    }
    // Advances once for the whole word, so the notes of a chord share a start and a rest only
    // passes time.
    _cursor += _duration;
  }

  void ReadPattern(const std::string& w, double transpose, int depth) {
    std::string name = w.substr(1);
    int repeat = 1;
    double shift = 0;
    // The repeat is cut off before the transposition, because it stands last: '$riff^-12*2' leaves
    // 'riff^-12' and a repeat of 2, then 'riff' and a shift of -12.
    if (const auto star = name.find('*'); star != std::string::npos) {
      repeat = static_cast<int>(NumberOrFail(_where, std::string_view(name).substr(star + 1)));
      name.resize(star);
    }
    if (const auto caret = name.find('^'); caret != std::string::npos) {
      shift = NumberOrFail(_where, std::string_view(name).substr(caret + 1));
      name.resize(caret);
    }
    const auto found = _patterns.find(name);
    if (found == _patterns.end()) {
      Fail(_where, "no pattern named '" + name + "'");
    }
    for (int i = 0; i < repeat; ++i) {
      Read(found->second, transpose + shift, depth + 1);
    }
  }

  const std::map<std::string, std::vector<std::string>, std::less<>>& _patterns;
  int _meter;
  std::string _where;
  std::vector<NoteEvent> _notes;
  double _cursor = 0;
  double _duration = 1;
  double _velocity = 0.8;
};

/// "key=value" or "key=v1,v2,..." words until the first note word; returns where the
/// notes begin.
size_t ReadOptions(const Statement& s, size_t begin, Params& params) {
  size_t i = begin;
  for (; i < s.words.size() && !IsNoteWord(s.words[i]); ++i) {
    const std::string& w = s.words[i];
    const auto eq = w.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == w.size()) {
      Fail(s.where, "'" + w + "' is neither a setting (key=value) nor a note");
    }
    std::vector<std::string> values;
    std::istringstream parts(w.substr(eq + 1));
    std::string part;
    while (std::getline(parts, part, ',')) {
      values.push_back(part);
    }
    params.Set(w.substr(0, eq), std::move(values));
  }
  params.where = s.where;
  return i;
}

// Gives seconds, with 0 for auto. 8 bars in a meter of 4 at tempo 120 are 8 * 4 * 60 / 120 = 16
// seconds.
double ParseLength(const Statement& s, double tempo, int meter) {
  if (s.words.size() == 2 && s.words[1] == "auto") {
    return 0;
  }
  if (s.words.size() != 3) {
    Fail(s.where, "length takes a number and a unit (beats, bars, seconds) or 'auto'");
  }
  const double n = NumberOrFail(s.where, s.words[1]);
  const std::string& unit = s.words[2];
  if (unit == "seconds") {
    return n;
  }
  if (unit == "beats") {
    return n * 60.0 / tempo;
  }
  if (unit == "bars") {
    return n * meter * 60.0 / tempo;
  }
  Fail(s.where, "unknown length unit '" + unit + "'");
}

/// Adds randomly placed notes to a track: rain drops, glass shards, the ticks of a crackle.
void Scatter(const Statement& s, Recipe& recipe, uint64_t label) {
  if (s.words.size() < 2) {
    Fail(s.where, "scatter names a track");
  }
  auto track = std::find_if(recipe.tracks.begin(), recipe.tracks.end(),
                            [&](const Track& t) { return t.name == s.words[1]; });
  if (track == recipe.tracks.end()) {
    Fail(s.where, "no track named '" + s.words[1] + "' (define it before scattering into it)");
  }
  Params p;
  if (ReadOptions(s, 2, p) != s.words.size()) {
    Fail(s.where, "scatter takes settings only");
  }
  p.Check({"count", "from", "to", "low", "high", "velocity", "duration", "shape", "glide"});
  const int count = static_cast<int>(p.Number("count", 10));
  const double from = p.Number("from", 0);
  const double to = p.Number("to", 4);
  const auto pitchOf = [&](std::string_view key, std::string_view fallback) {
    double midi = 0;
    const std::string name = p.Word(key, fallback);
    if (!ParsePitch(name, midi)) {
      Fail(s.where, "'" + name + "' is not a pitch");
    }
    return midi;
  };
  const double low = pitchOf("low", "C5");
  const double high = pitchOf("high", "C7");
  std::vector<double> velocity = p.Numbers("velocity");
  if (velocity.empty()) {
    velocity = {0.3, 0.8};
  }
  if (velocity.size() != 2) {
    Fail(s.where, "velocity takes a lowest and a highest value");
  }
  const double duration = p.Number("duration", 0.25);
  const double glide = p.Number("glide", 0);
  const std::string shape = p.Word("shape", "even");
  if (shape != "even" && shape != "falling" && shape != "rising") {
    Fail(s.where, "shape is even, falling or rising");
  }
  // Each scatter has its own generator, so a statement added after the others leaves them as they
  // were.
  Random random(Random::Mix(recipe.seed, label));
  int index = static_cast<int>(track->notes.size());
  for (int i = 0; i < count; ++i) {
    // Three draws per note, in the order start, pitch, velocity: a higher count adds notes without
    // moving the first ones.
    double u = random.Unit();
    // Falling density crowds the events at the start (a shatter), rising at the end.
    if (shape == "falling") {
      // A draw of 0.5 becomes 0.25, so about half of the events fall in the first quarter; the
      // square root turns it into 0.71 instead.
      u = u * u;
    } else if (shape == "rising") {
      u = std::sqrt(u);
    }
    NoteEvent e;
    e.startBeat = from + (to - from) * u;
    e.durationBeats = duration;
    // Not rounded, so pitches fall between the semitones too.
    e.pitch = random.Range(low, high);
    e.endPitch = e.pitch + glide;
    e.velocity = random.Range(velocity[0], velocity[1]);
    e.index = index++;
    // Notes are appended in draw order, so a scattered track is not sorted by time.
    track->notes.push_back(e);
  }
}

} // namespace

// The last setting of a key wins, also when a second reverb or delay statement adds to the first.
void Params::Set(const std::string& key, std::vector<std::string> values) {
  _values[key] = std::move(values);
}

bool Params::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

double Params::Number(std::string_view key, double fallback) const {
  const auto found = _values.find(key);
  if (found == _values.end()) {
    return fallback;
  }
  if (found->second.size() != 1) {
    Fail(where, "'" + std::string(key) + "' takes one number");
  }
  return NumberOrFail(where, found->second[0]);
}

// An absent key gives an empty list and no error; Scatter, for one, then puts in its own velocity
// range.
std::vector<double> Params::Numbers(std::string_view key) const {
  std::vector<double> out;
  const auto found = _values.find(key);
  if (found != _values.end()) {
    for (const std::string& v : found->second) {
      out.push_back(NumberOrFail(where, v));
    }
  }
  return out;
}

std::string Params::Word(std::string_view key, std::string_view fallback) const {
  const auto found = _values.find(key);
  if (found == _values.end()) {
    return std::string(fallback);
  }
  if (found->second.size() != 1) {
    Fail(where, "'" + std::string(key) + "' takes one word");
  }
  return found->second[0];
}

std::vector<std::string> Params::Words(std::string_view key) const {
  const auto found = _values.find(key);
  return found == _values.end() ? std::vector<std::string>{} : found->second;
}

void Params::Check(std::initializer_list<std::string_view> known) const {
  for (const auto& [key, values] : _values) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      std::string list;
      for (std::string_view k : known) {
        list += (list.empty() ? "" : ", ") + std::string(k);
      }
      Fail(where, "unknown setting '" + key + "' (known: " + list + ")");
    }
  }
}

const InstrumentDef* Recipe::FindInstrument(std::string_view name) const {
  for (const InstrumentDef& def : instruments) {
    if (def.name == name) {
      return &def;
    }
  }
  return nullptr;
}

Recipe ParseRecipe(const std::filesystem::path& path) {
  Recipe recipe;
  recipe.clipName = path.stem().string();
  std::vector<Statement> statements;
  LoadStatements(path, statements, recipe.sources, 0);

  std::map<std::string, std::vector<std::string>, std::less<>> patterns;
  uint64_t scatterLabel = 0;
  for (const Statement& s : statements) {
    const std::string& keyword = s.words[0];
    // Checks the word count before it hands out the value, so the branches that call it need no
    // test of their own.
    const auto single = [&]() -> const std::string& {
      if (s.words.size() != 2) {
        Fail(s.where, keyword + " takes one value");
      }
      return s.words[1];
    };
    if (keyword == "tempo") {
      recipe.tempo = NumberOrFail(s.where, single());
      if (recipe.tempo <= 0) {
        Fail(s.where, "tempo must be positive");
      }
    } else if (keyword == "meter") {
      recipe.meter = static_cast<int>(NumberOrFail(s.where, single()));
    } else if (keyword == "length") {
      recipe.lengthSeconds = ParseLength(s, recipe.tempo, recipe.meter);
    } else if (keyword == "loop") {
      recipe.loop = single() == "on";
    } else if (keyword == "loudness") {
      recipe.loudnessLufs = NumberOrFail(s.where, single());
    } else if (keyword == "ceiling") {
      recipe.ceilingDbfs = NumberOrFail(s.where, single());
    } else if (keyword == "seed") {
      recipe.seed = static_cast<uint64_t>(NumberOrFail(s.where, single()));
    } else if (keyword == "instrument") {
      if (s.words.size() < 3) {
        Fail(s.where, "instrument takes a name and an engine");
      }
      InstrumentDef def{s.words[1], s.words[2], {}};
      if (ReadOptions(s, 3, def.params) != s.words.size()) {
        Fail(s.where, "instrument takes settings only");
      }
      // A later definition replaces one of the same name, so a recipe can override an instrument
      // it includes.
      std::erase_if(recipe.instruments, [&](const InstrumentDef& d) { return d.name == def.name; });
      recipe.instruments.push_back(std::move(def));
    } else if (keyword == "reverb" || keyword == "delay") {
      Params& p = keyword == "reverb" ? recipe.reverb : recipe.delay;
      if (ReadOptions(s, 1, p) != s.words.size()) {
        Fail(s.where, keyword + " takes settings only");
      }
      (keyword == "reverb" ? recipe.hasReverb : recipe.hasDelay) = true;
    } else if (keyword == "pattern") {
      if (s.words.size() < 2) {
        Fail(s.where, "pattern takes a name");
      }
      // Kept as plain words: mistakes in them show up when a track plays the pattern, with the
      // place of that track. Redefining a pattern does not touch tracks already read.
      patterns[s.words[1]] = std::vector<std::string>(s.words.begin() + 2, s.words.end());
    } else if (keyword == "track") {
      if (s.words.size() < 3) {
        Fail(s.where, "track takes a name and an instrument");
      }
      Track track{s.words[1], s.words[2], {}, {}};
      if (recipe.FindInstrument(track.instrument) == nullptr) {
        Fail(s.where, "no instrument named '" + track.instrument + "'");
      }
      const size_t notesBegin = ReadOptions(s, 3, track.options);
      // A new reader for each track starts again at beat 0 with duration 1 and velocity 0.8.
      NoteReader reader(patterns, recipe.meter, s.where);
      reader.Read(std::vector<std::string>(s.words.begin() + static_cast<long>(notesBegin),
                                           s.words.end()),
                  0, 0);
      track.notes = reader.TakeNotes();
      recipe.tracks.push_back(std::move(track));
    } else if (keyword == "scatter") {
      Scatter(s, recipe, ++scatterLabel);
    } else {
      Fail(s.where, "unknown statement '" + keyword + "'");
    }
  }
  // Tested after the last statement because loop and length may come in either order.
  if (recipe.loop && recipe.lengthSeconds <= 0) {
    throw RecipeError(path.string() + ": a loop needs a length");
  }
  if (recipe.tracks.empty()) {
    throw RecipeError(path.string() + ": no tracks");
  }
  return recipe;
}

} // namespace soundgen

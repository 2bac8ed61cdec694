/*
 * Turns a JSON font asset into faces with a font file for each style, then answers which face
 * draws a character and how wide text is. Load reads the faces through ReadFace, resolves the
 * chains to indices into _faces and opens the first face as a test. After that the faces, chains
 * and language styles stay fixed, and only the caches grow: FaceFor, Measure and Metrics get their
 * SDL_ttf fonts from Handle, which keeps a limited number open. Problems in one face or one
 * language are logged and passed over; a font left without a usable chain is rejected whole.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// In the order of FontStyle, since the position found here is also the index into Face::sources.
constexpr const char* STYLE_KEYS[] = {"regular", "bold", "italic", "boldItalic"};
// Used only to warn about unknown fields at the top level of an asset, such as a misspelt "chain".
constexpr const char* FONT_KEYS[] = {"faces", "chain", "chainByLanguage", "styleByLanguage"};
// The size at which faces are asked which glyphs they have; any size answers the same.
constexpr int PROBE_SIZE = 16;
// Measurements are kept until there are this many, then forgotten all at once.
constexpr std::size_t MAXIMUM_MEASURES = 50000;

// Fontconfig returns its closest match rather than an exact one, so a pattern for a family that is
// not installed usually still yields some other font.
std::optional<std::pair<std::filesystem::path, long>> FindWithFontconfig(const std::string& pattern) {
  if (!FcInit()) return std::nullopt;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (query == nullptr) return std::nullopt;
  // Both substitutions have to come before FcFontMatch, which expects a query already completed
  // with the configuration's rules and default values.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  FcPatternDestroy(query);
  if (match == nullptr) return std::nullopt;
  std::optional<std::pair<std::filesystem::path, long>> found;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // A match without an index leaves 0, the first face in the file.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The file string belongs to the match, so it is copied into a path before the match is
    // destroyed.
    found.emplace(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(match);
  return found;
}

// One entry that is not a string rejects the whole list. An empty array is valid and gives an
// empty list, which is not the same as nullopt.
std::optional<std::vector<std::string>> ReadNames(const nlohmann::json& json) {
  if (!json.is_array()) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& item : json) {
    if (!item.is_string()) return std::nullopt;
    names.push_back(item.get<std::string>());
  }
  return names;
}

}  // namespace

// Entries whose font failed to open hold null and are skipped. SDL_ttf must still be running here,
// because TTF_CloseFont may not follow TTF_Quit.
Font::~Font() {
  for (auto& [key, handle] : _handles) {
    if (handle.font != nullptr) TTF_CloseFont(handle.font);
  }
}

// Fills `face` from its JSON and returns false when the face cannot be used. A style that is
// absent is passed over silently, one that names no existing file gets a warning, and one of the
// wrong type rejects the face.
bool Font::ReadFace(const std::string& faceName, const nlohmann::json& json, const std::filesystem::path& folder, Face& face) {
  const std::string label = "Font '" + _name + "', face '" + faceName + "'";
  if (!json.is_object()) {
    log::Error(label + ": expected an object of styles");
    return false;
  }
  face.name = faceName;
  for (std::size_t style = 0; style < 4; ++style) {
    if (!json.contains(STYLE_KEYS[style])) continue;
    const auto& entry = json[STYLE_KEYS[style]];
    if (!entry.is_object()) {
      log::Error(label + ", style '" + STYLE_KEYS[style] + "': expected an object");
      return false;
    }
    // Applies to the entries of "files" only; a Fontconfig match brings its own index.
    const long index = entry.contains("index") && entry["index"].is_number_integer() ? entry["index"].get<long>() : 0;
    std::optional<Source> source;
    if (entry.contains("files")) {
      const auto files = ReadNames(entry["files"]);
      if (!files) {
        log::Error(label + ", style '" + STYLE_KEYS[style] + "': \"files\" must be a list of file names");
        return false;
      }
      for (const auto& file : *files) {
        const std::filesystem::path path = std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : folder / file;
        // With an error code the check does not throw, so a path that cannot be examined counts as
        // absent and the next name is tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
          source = Source{path, index, 0};
          break;
        }
      }
    }
    // Asked only when none of the listed files exists, so files shipped with the asset win over
    // installed fonts.
    if (!source && entry.contains("fontconfig") && entry["fontconfig"].is_string()) {
      if (const auto found = FindWithFontconfig(entry["fontconfig"].get<std::string>())) {
        source = Source{found->first, found->second, 0};
      }
    }
    if (source) {
      log::Debug(label + ", style '" + STYLE_KEYS[style] + "': " + source->file.string() + " #" + std::to_string(source->index));
    } else {
      log::Warning(label + ", style '" + STYLE_KEYS[style] + "': no font file found");
    }
    face.sources[style] = source;
  }
  const auto& regular = face.sources[static_cast<std::size_t>(FontStyle::Regular)];
  if (!regular) {
    log::Error(label + ": no regular style to draw with");
    return false;
  }
  // Missing styles are drawn from the nearest one that exists, made bold or slanted.
  const auto& bold = face.sources[static_cast<std::size_t>(FontStyle::Bold)];
  const auto& italic = face.sources[static_cast<std::size_t>(FontStyle::Italic)];
  if (!bold) face.sources[1] = Source{regular->file, regular->index, TTF_STYLE_BOLD};
  if (!italic) face.sources[2] = Source{regular->file, regular->index, TTF_STYLE_ITALIC};
  if (!face.sources[3]) {
    if (bold) face.sources[3] = Source{bold->file, bold->index, TTF_STYLE_ITALIC};
    else if (italic) face.sources[3] = Source{italic->file, italic->index, TTF_STYLE_BOLD};
    else face.sources[3] = Source{regular->file, regular->index, TTF_STYLE_BOLD | TTF_STYLE_ITALIC};
  }
  // All four sources hold a value from here on. Handle and Describe depend on that, as they
  // dereference them without a check.
  return true;
}

// Builds the font in stages, each relying on the one before: faces, then chains that refer to them
// by index, then language styles, then the trial opening.
std::unique_ptr<Font> Font::Load(std::string name, const std::filesystem::path& path) {
  std::unique_ptr<Font> font(new Font());
  font->_name = std::move(name);
  const std::string label = "Font '" + font->_name + "'";
  const auto text = ReadFile(path);
  std::string error;
  const auto json = text ? ParseContentJson(*text, error) : std::nullopt;
  // `text` is tested first because ParseContentJson needs its contents, and the object test comes
  // before the lookups by key.
  if (!json || !json->is_object() || !json->contains("faces") || !(*json)["faces"].is_object()) {
    log::Error(label + " failed to load: " + (!text ? "cannot be read" : !error.empty() ? error : "expected {\"faces\": {...}, \"chain\": [...]}"));
    return nullptr;
  }
  for (const auto& [key, value] : json->items()) {
    if (std::find(std::begin(FONT_KEYS), std::end(FONT_KEYS), key) == std::end(FONT_KEYS)) {
      log::Warning(label + " has no field '" + key + "'; ignored");
    }
  }
  std::map<std::string, int, std::less<>> faceIndex;
  for (const auto& [faceName, faceJson] : (*json)["faces"].items()) {
    Face face;
    // A broken face does not fail the font. It gets no entry in faceIndex, so a chain that names
    // it logs a warning and goes on without it.
    if (!font->ReadFace(faceName, faceJson, path.parent_path(), face)) continue;
    // Taken before the push, so the size is the index the face is about to get: 0 for the first
    // one kept.
    faceIndex[faceName] = static_cast<int>(font->_faces.size());
    font->_faces.push_back(std::move(face));
  }
  // Returns nullopt when the list is malformed, but a shorter or even empty chain when names are
  // unknown. Both callers therefore check for emptiness too.
  auto readChain = [&](const nlohmann::json& names, std::string_view what) -> std::optional<std::vector<int>> {
    const auto list = ReadNames(names);
    if (!list) {
      log::Error(label + ": " + std::string(what) + " must be a list of face names");
      return std::nullopt;
    }
    std::vector<int> chain;
    for (const auto& faceName : *list) {
      const auto found = faceIndex.find(faceName);
      if (found == faceIndex.end()) {
        log::Warning(label + ": " + std::string(what) + " names the face '" + faceName + "', which is missing or broken");
        continue;
      }
      chain.push_back(found->second);
    }
    return chain;
  };
  if (json->contains("chain")) {
    if (auto chain = readChain((*json)["chain"], "\"chain\"")) font->_chain = std::move(*chain);
  } else {
    // nlohmann::json iterates object keys in sorted order, so without a "chain" the faces are
    // searched alphabetically by name, not as written in the asset.
    for (int i = 0; i < static_cast<int>(font->_faces.size()); ++i) font->_chain.push_back(i);
  }
  // Also catches a malformed "chain" and one whose names are all unknown. Handle, Metrics and
  // FaceFor take the front of a chain without checking.
  if (font->_chain.empty()) {
    log::Error(label + " failed to load: no face to draw with");
    return nullptr;
  }
  if (json->contains("chainByLanguage") && (*json)["chainByLanguage"].is_object()) {
    for (const auto& [language, names] : (*json)["chainByLanguage"].items()) {
      auto chain = readChain(names, "the chain for " + language);
      // An empty chain is dropped, so the language falls back to the default one and Chain never
      // returns an empty list.
      if (chain && !chain->empty()) font->_chainByLanguage[language] = std::move(*chain);
    }
  }
  if (json->contains("styleByLanguage") && (*json)["styleByLanguage"].is_object()) {
    for (const auto& [language, style] : (*json)["styleByLanguage"].items()) {
      // A missing key gives the fallback, a value of the wrong type gives nullopt. {"scale": 2}
      // reads as scale 2 and raise 0, while {"scale": "2"} is refused.
      const auto number = [&style](const char* key, double fallback) -> std::optional<double> {
        if (!style.contains(key)) return fallback;
        return style[key].is_number() ? std::optional<double>(style[key].get<double>()) : std::nullopt;
      };
      // The object test is needed because `contains` is false for other JSON types, which would
      // let a plain string pass with the fallbacks.
      const auto scale = style.is_object() ? number("scale", 1.0) : std::nullopt;
      const auto raise = style.is_object() ? number("raise", 0.0) : std::nullopt;
      if (!scale || !raise || *scale <= 0.0 || *scale > 8.0) {
        log::Error(label + ": the style for " + language + " must be {\"scale\": above 0 up to 8, \"raise\": units}; ignored");
        continue;
      }
      font->_styleByLanguage[language] = {static_cast<float>(*scale), static_cast<float>(*raise)};
    }
  }
  // Only the first face of the default chain is tried; others are opened on first use. The handle
  // stays cached for FaceFor, which probes at the same size.
  if (font->Handle(font->_chain.front(), FontStyle::Regular, PROBE_SIZE) == nullptr) {
    log::Error(label + " failed to load: its first face cannot be opened");
    return nullptr;
  }
  return font;
}

const std::vector<int>& Font::Chain(std::string_view language) const {
  const auto found = _chainByLanguage.find(language);
  return found == _chainByLanguage.end() ? _chain : found->second;
}

Font::LanguageStyle Font::StyleFor(std::string_view language) const {
  const auto found = _styleByLanguage.find(language);
  return found == _styleByLanguage.end() ? LanguageStyle() : found->second;
}

// Looks up the handle and marks it as most recently used, or opens it after making room. A failed
// open is cached as null, so it is not retried or logged again until its entry is evicted.
TTF_Font* Font::Handle(int face, FontStyle style, int size) {
  const HandleKey key = std::make_tuple(face, static_cast<int>(style), size);
  const auto found = _handles.find(key);
  if (found != _handles.end()) {
    // Splicing moves the node to the front without invalidating the iterator stored in the entry.
    _handleUse.splice(_handleUse.begin(), _handleUse, found->second.use);
    return found->second.font;
  }
  // Evicts before inserting, so the pointer about to be returned cannot be the one closed. Null
  // entries count towards the limit as well.
  while (_handles.size() >= MAXIMUM_HANDLES) {
    const auto oldest = _handles.find(_handleUse.back());
    if (oldest->second.font != nullptr) TTF_CloseFont(oldest->second.font);
    _handles.erase(oldest);
    _handleUse.pop_back();
  }
  const Source& source = *_faces[static_cast<std::size_t>(face)].sources[static_cast<std::size_t>(style)];
  TTF_Font* handle = TTF_OpenFontIndex(source.file.string().c_str(), size, source.index);
  if (handle == nullptr) {
    log::Error("Font '" + _name + "': cannot open " + source.file.string() + ": " + TTF_GetError());
  } else {
    // A source with a file of its own has 0 here, which is TTF_STYLE_NORMAL and leaves the glyphs
    // as designed.
    TTF_SetFontStyle(handle, source.synthesizedStyle);
    TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
  }
  _handleUse.push_front(key);
  _handles.emplace(key, OpenHandle{handle, _handleUse.begin()});
  return handle;
}

// Remembers each answer per face, so a character is looked up in a font file once. The regular
// style answers for the other styles, and a face that cannot be opened counts as lacking the
// glyph.
int Font::FaceFor(const std::vector<int>& chain, char32_t c) {
  for (const int face : chain) {
    auto& provides = _faces[static_cast<std::size_t>(face)].provides;
    auto found = provides.find(c);
    if (found == provides.end()) {
      TTF_Font* handle = Handle(face, FontStyle::Regular, PROBE_SIZE);
      found = provides.emplace(c, handle != nullptr && TTF_GlyphIsProvided32(handle, static_cast<Uint32>(c)) != 0).first;
    }
    if (found->second) return face;
  }
  return chain.front();
}

int Font::Measure(int face, FontStyle style, int size, const std::string& utf8) {
  if (utf8.empty()) return 0;
  // The text goes last, so colons in it cannot be confused with the separators: "Hi" in face 1,
  // bold, at 24 pixels becomes "1:1:24:Hi".
  std::string key = std::to_string(face) + ":" + std::to_string(static_cast<int>(style)) + ":" + std::to_string(size) + ":" + utf8;
  const auto found = _measures.find(key);
  if (found != _measures.end()) return found->second;
  int width = 0;
  if (TTF_Font* handle = Handle(face, style, size)) {
    int height = 0;
    // A failed measurement becomes 0 and is cached like any other width.
    if (TTF_SizeUTF8(handle, utf8.c_str(), &width, &height) != 0) width = 0;
  }
  if (_measures.size() >= MAXIMUM_MEASURES) _measures.clear();
  _measures.emplace(std::move(key), width);
  return width;
}

// Uses the default chain whatever the language, so line height does not change with it. Both
// values stay 0 when the face cannot be opened.
LineMetrics Font::Metrics(int size) {
  LineMetrics metrics;
  if (TTF_Font* handle = Handle(_chain.front(), FontStyle::Regular, size)) {
    metrics.ascent = TTF_FontAscent(handle);
    metrics.lineSkip = TTF_FontLineSkip(handle);
  }
  return metrics;
}

// Built from the source, not the face index, so styles drawn from the same file in the same way
// share a key. A regular file emboldened by SDL_ttf ends in "#0/1" when its index is 0.
std::string Font::Describe(int face, FontStyle style) const {
  const Source& source = *_faces[static_cast<std::size_t>(face)].sources[static_cast<std::size_t>(style)];
  return source.file.string() + "#" + std::to_string(source.index) + "/" + std::to_string(source.synthesizedStyle);
}

}  // namespace engine

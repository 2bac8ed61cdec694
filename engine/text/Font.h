#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle : std::uint8_t { Regular, Bold, Italic, BoldItalic };

constexpr FontStyle StyleOf(bool bold, bool italic) {
  return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Regular);
}

/// Line metrics of a face at a size, in pixels.
struct LineMetrics {
  int ascent = 0;
  int lineSkip = 0;
};

/// A font asset: a chain of faces searched in order for each character, so text in
/// any of the game's languages finds its glyphs. The order of the chain may depend on
/// the language (Chinese and Japanese share characters but draw them differently).
///
/// The asset file (content/fonts/NAME.json):
/// ```
/// {"faces": {"Latin": {"regular": {"files": ["NotoSans-Regular.ttf"], "fontconfig": "Noto Sans"},
///                      "bold": {...}, "italic": {...}, "boldItalic": {...}},
///            "Japanese": {"regular": {"files": ["/usr/.../NotoSansCJK-Regular.ttc"], "index": 0}}},
///  "chain": ["Latin", "Japanese"],
///  "chainByLanguage": {"Chinese": ["Latin", "Chinese", "Japanese"]},
///  "styleByLanguage": {"Japanese": {"scale": 2, "raise": 16}}}
/// ```
/// Each style tries its files in order (relative to the asset's folder, or absolute),
/// then the Fontconfig pattern. A style without a file is drawn from the regular one,
/// made bold or slanted. The first face of the chain sets the line metrics.
/// "styleByLanguage" draws a language larger (and higher) than it is set: the scale
/// applies to the whole text in that language, Latin letters and digits in it too, so
/// they stay in proportion.
///
/// Sizes are whole pixels. Handles and measurements are cached inside; a font is used
/// from the main thread only.
class Font {
 public:
  static constexpr std::size_t MAXIMUM_HANDLES = 48;

  /// Null, with a log line, when the file is broken or no face of it can be opened.
  static std::unique_ptr<Font> Load(std::string name, const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return _name; }
  /// Faces in search order for `language` (the default chain for other languages).
  const std::vector<int>& Chain(std::string_view language) const;
  /// How a language is drawn beyond its chain: labels in it are set `scale` times their
  /// size (and best fit's largest size, and their `<size=N>` marks) and `raise` canvas
  /// units higher (1 and 0 for languages the asset does not name).
  struct LanguageStyle {
    float scale = 1.0f;
    float raise = 0.0f;
  };
  LanguageStyle StyleFor(std::string_view language) const;
  /// The first face of `chain` that has a glyph for `c` (the first face when none has).
  int FaceFor(const std::vector<int>& chain, char32_t c);

  /// A handle to `face` in `style` at `size` pixels; null when it cannot be opened.
  /// Valid until the next call: the least recently used handles are closed once more
  /// than `MAXIMUM_HANDLES` are open (each holds an open file).
  TTF_Font* Handle(int face, FontStyle style, int size);
  /// The advance of shaped UTF-8 text, in pixels (kerning included).
  int Measure(int face, FontStyle style, int size, const std::string& utf8);
  /// Line metrics of the chain's first face at `size`.
  LineMetrics Metrics(int size);
  /// Identifies the face and style in cache keys of rendered text.
  std::string Describe(int face, FontStyle style) const;

 private:
  struct Source {
    std::filesystem::path file;
    long index = 0;
    // Style the regular file is drawn with when the style has no file of its own.
    int synthesizedStyle = 0;
  };
  struct Face {
    std::string name;
    std::array<std::optional<Source>, 4> sources;
    std::unordered_map<char32_t, bool> provides;
  };

  Font() = default;
  bool ReadFace(const std::string& faceName, const nlohmann::json& json, const std::filesystem::path& folder, Face& face);

  std::string _name;
  std::vector<Face> _faces;
  std::vector<int> _chain;
  std::map<std::string, std::vector<int>, std::less<>> _chainByLanguage;
  std::map<std::string, LanguageStyle, std::less<>> _styleByLanguage;
  using HandleKey = std::tuple<int, int, int>;
  struct OpenHandle {
    TTF_Font* font = nullptr;
    std::list<HandleKey>::iterator use;
  };
  std::map<HandleKey, OpenHandle> _handles;
  // Most recently used first.
  std::list<HandleKey> _handleUse;
  std::unordered_map<std::string, int> _measures;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/StyledText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RunDrawCache.h"

namespace engine {

class Font;

/// A UI text label. Its text is set in its font at its size, wrapped inside the
/// element's rectangle (sizes and positions in the canvas's units), and placed by its
/// alignment. With rich text on, `<b>`, `<i>`, `<color=#rrggbb[aa]>` and `<size=N>`
/// style the text; with it off they show as written.
///
/// The layout is kept and made again only when the text, a setting, the rectangle's
/// size or the language changes; the colour is applied when drawing. The font may draw
/// the current language larger than the label's size (`Font::StyleFor`).
///
/// Letter-by-letter reveal, so that no word jumps to the next line while it is typed:
/// either set the whole text and raise `SetMaxVisibleCharacters` from 0, or set the
/// growing text and give the whole text as `SetLineBreakReference`. Characters are
/// counted after the marks are read: every character shown, spaces and line feeds
/// included. Raising the count by one measures only the word being typed; the count
/// that completes a word measures all the characters shown.
class Text final : public Graphic {
 public:
  using Graphic::Graphic;
  static void DeclareFields(FieldList<Text>& fields);

  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  /// A font asset name (content/fonts/NAME.json).
  const std::string& FontName() const { return _font; }
  void SetFont(std::string name);
  int FontSize() const { return _fontSize; }
  void SetFontSize(int size);
  TextAlignment Alignment() const { return _alignment; }
  void SetAlignment(TextAlignment alignment);
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  bool SupportsRichText() const { return _richText; }
  void SetSupportsRichText(bool richText);
  bool Wraps() const { return _wrap; }
  void SetWraps(bool wrap);
  /// With best fit on, the text takes the largest size from the smallest to the
  /// largest size at which it fits its rectangle, instead of the font size.
  bool BestFit() const { return _bestFit; }
  void SetBestFit(bool bestFit);
  int BestFitMinSize() const { return _bestFitMinSize; }
  void SetBestFitMinSize(int size);
  int BestFitMaxSize() const { return _bestFitMaxSize; }
  void SetBestFitMaxSize(int size);

  /// The text this label's text is the start of, while it is typed in. As long as the
  /// label's characters (marks read) are the first characters of `fullText`'s, they are
  /// set at the size and in the lines `fullText` gets here, so each character sits on the
  /// line it keeps when the text is whole; any other text is laid out on its own. The
  /// reference is laid out once (again only when a setting, the rectangle or the language
  /// changes). Empty: none.
  const std::string& LineBreakReference() const { return _lineBreakReference; }
  void SetLineBreakReference(std::string fullText);

  /// How many characters are shown, from the first; -1 shows all.
  int MaxVisibleCharacters() const { return _maxVisibleCharacters; }
  void SetMaxVisibleCharacters(int count) { _maxVisibleCharacters = count; }
  /// The number of characters of the text as shown (marks not counted).
  int CharacterCount();
  /// The width the text takes on one line (only its line feeds break it) at the font
  /// size, in the canvas's units.
  float PreferredWidth();
  /// The layout in the element's current rectangle, made if needed.
  const TextLayout& Layout();

  void Draw(Painter& painter, const UiFrame& frame, float groupAlpha) override;

 private:
  struct ReferenceLines {
    int fontSize = 0;
    std::vector<int> lineStarts;
  };

  Font* LoadedFont();
  const StyledText& Styled();
  TextSettings SettingsFor(const Font& font, const Rect& rect) const;
  const TextLayout& LayoutIn(const Rect& rect);
  /// The reference's lines in `settings`, when `text` is the start of the reference.
  const ReferenceLines* LinesOfReference(Font& font, const std::vector<int>& chain, const StyledText& text,
                                         const TextSettings& settings);
  /// A setting changed: the text and the reference are laid out again.
  void Changed();

  std::string _text;
  std::string _font = "Default";
  int _fontSize = 14;
  TextAlignment _alignment = TextAlignment::UpperLeft;
  float _lineSpacing = 1.0f;
  bool _richText = true;
  bool _wrap = true;
  bool _bestFit = false;
  int _bestFitMinSize = 10;
  int _bestFitMaxSize = 40;
  int _maxVisibleCharacters = -1;
  std::string _lineBreakReference;

  // What the kept results were made from; fields read from a scene start them stale.
  bool _stale = true;
  Font* _loadedFont = nullptr;
  bool _fontLoaded = false;
  StyledText _styled;
  TextLayout _layout;
  // One for each run of `_layout`, made with it.
  std::vector<RunDrawCache> _runCaches;
  float _layoutWidth = -1.0f;
  float _layoutHeight = -1.0f;
  bool _layoutStale = true;
  float _preferredWidth = 0.0f;
  bool _preferredStale = true;
  std::uint64_t _generation = 0;
  StyledText _referenceStyled;
  ReferenceLines _referenceLines;
  float _referenceWidth = -1.0f;
  float _referenceHeight = -1.0f;
  bool _referenceStale = true;
};

}  // namespace engine

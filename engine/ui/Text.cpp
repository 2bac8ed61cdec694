/*
 * Turns a label's string into styled characters, lays these out as runs and draws each run from a
 * texture. The results are kept behind stale flags: setters only mark, and the work is done when a
 * layout, width or draw asks for it. Styled() comes first in each of those paths, because it
 * notices new text or a new font generation and passes the staleness on to the layout and the
 * preferred width. The layout's runs and their draw caches are parallel lists that are rebuilt
 * together.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Surface.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

const bool registered = RegisterComponent<Text>("Text");

// One run, rendered at the pixel size it covers on screen, its baseline where the
// layout put it; of a run partly shown, only its first `shownCharacters` characters. An
// upright run is placed on whole pixels, so text is always sharp.
//
// The whole run is rendered once and kept; a run being typed shows the part of it as
// wide as its shown characters, so each letter typed costs the measurement of a word
// (`RunDrawCache`), not a new texture.
void DrawRun(Painter& painter, Font& font, const TextRun& run, RunDrawCache& cache, int shownCharacters, const UiFrame& frame,
             Color color) {
  // The length taken over two matrix entries gives the scale of a rotated label too, where `a`
  // alone would shrink with the angle.
  const float pixelScale = std::hypot(frame.toPixels.a, frame.toPixels.c);
  // A run of size 14 at scale 1.5 is rendered at 21 pixels. The floor of 1 keeps a tiny scale from
  // asking for size 0, which is also a divisor further down.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.size) * pixelScale)));
  TTF_Font* handle = font.Handle(run.face, run.style, pixelSize);
  if (handle == nullptr) return;
  const std::string& key = cache.TextureKey(font, run, pixelSize);
  const Texture* texture = painter.Textures().Find(key);
  if (texture == nullptr) {
    // The glyphs are rendered white and the colour is left to the draw call, so the same picture
    // can serve any colour.
    SurfacePtr surface(TTF_RenderUTF8_Blended(handle, run.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) return;
    Texture made = painter.MakeTexture(surface.get());
    // A failed texture is not stored, so the next draw tries again.
    if (!made) return;
    texture = painter.Textures().Insert(key, std::move(made));
  }
  int shownWidth = texture->Width();
  if (shownCharacters < run.characterCount) {
    // The measured width of the first characters can exceed the picture's, so it is capped to keep
    // the source rectangle inside the texture.
    shownWidth = std::min(shownWidth, cache.ShownWidth(font, run, pixelSize, shownCharacters));
  }
  if (shownWidth <= 0) return;
  const float ascent = static_cast<float>(TTF_FontAscent(handle));
  // Baselines count down from the top of the rectangle while its y axis points up: with a bottom
  // at -50, a height of 100 and a baseline of 20, the origin is at y 30.
  const Vector2 origin{frame.rect.x + run.x, frame.rect.y + frame.rect.height - run.baseline};
  const Affine2& toPixels = frame.toPixels;
  Affine2 place;
  // Upright means no rotation or shear, no mirroring, and only the usual flip from y up to y down.
  // Anything else takes the general path below.
  if (toPixels.b == 0.0f && toPixels.c == 0.0f && toPixels.a > 0.0f && toPixels.d < 0.0f) {
    const Vector2 pixel = toPixels.Apply(origin);
    place.tx = std::round(pixel.x);
    // The texture hangs from its top edge, which is one ascent above the baseline; in pixels, up
    // is minus.
    place.ty = std::round(pixel.y) - ascent;
    // The font's whole-pixel size can draw a run wider than it was laid out, and it would
    // run into the next one (a bold name into the first word); it is narrowed to its width.
    const float laidOut = run.width * toPixels.a;
    // Half a pixel of excess is let through. Laid out at 100 pixels, a texture of 100 keeps its
    // scale and one of 104 gets about 0.96. The full texture width is compared, not the shown
    // part, so the scale stays the same while the run is typed.
    if (static_cast<float>(texture->Width()) > laidOut + 0.5f && laidOut > 0.0f) {
      place.a = laidOut / static_cast<float>(texture->Width());
    }
  } else {
    // Here the texture is mapped back into the label's units, then through the whole matrix. Size
    // 20 rendered at 30 pixels gives two thirds of a unit per pixel; the negative `d` turns the
    // picture's downward rows into the upward axis, starting one ascent above the baseline.
    const float unitsPerPixel = static_cast<float>(run.size) / static_cast<float>(pixelSize);
    Affine2 local;
    local.a = unitsPerPixel;
    local.d = -unitsPerPixel;
    local.tx = origin.x;
    local.ty = origin.y + ascent * unitsPerPixel;
    place = toPixels * local;
  }
  painter.DrawTexture(*texture, {0, 0, shownWidth, texture->Height()}, place, color);
}

}  // namespace

void Text::DeclareFields(FieldList<Text>& fields) {
  DeclareGraphicFields(fields);
  fields.Add("text", &Text::_text)
      .Asset("font", &Text::_font, "font")
      .Add("fontSize", &Text::_fontSize)
      .Enum("alignment", &Text::_alignment,
            {{"UpperLeft", TextAlignment::UpperLeft},
             {"UpperCenter", TextAlignment::UpperCenter},
             {"UpperRight", TextAlignment::UpperRight},
             {"MiddleLeft", TextAlignment::MiddleLeft},
             {"MiddleCenter", TextAlignment::MiddleCenter},
             {"MiddleRight", TextAlignment::MiddleRight},
             {"LowerLeft", TextAlignment::LowerLeft},
             {"LowerCenter", TextAlignment::LowerCenter},
             {"LowerRight", TextAlignment::LowerRight}})
      .Add("lineSpacing", &Text::_lineSpacing)
      .Add("richText", &Text::_richText)
      .Add("wrap", &Text::_wrap)
      .Add("bestFit", &Text::_bestFit)
      .Add("bestFitMinSize", &Text::_bestFitMinSize)
      .Add("bestFitMaxSize", &Text::_bestFitMaxSize);
}

// Marks the reference as well as the text, for settings that shape both layouts.
void Text::Changed() {
  _stale = true;
  _referenceStale = true;
}

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  // Only the text is marked: the reference's lines do not depend on it, so typing letter by letter
  // does not lay the reference out again.
  _stale = true;
}

void Text::SetLineBreakReference(std::string fullText) {
  if (fullText == _lineBreakReference) return;
  _lineBreakReference = std::move(fullText);
  Changed();
}

void Text::SetFont(std::string name) {
  if (name == _font) return;
  _font = std::move(name);
  // Makes the next LoadedFont() look the new name up.
  _fontLoaded = false;
  Changed();
}

void Text::SetFontSize(int size) {
  // As in the other setters, an equal value returns before anything is marked, so setting it every
  // frame costs no new layout.
  if (size == _fontSize) return;
  _fontSize = size;
  Changed();
}

void Text::SetAlignment(TextAlignment alignment) {
  if (alignment == _alignment) return;
  _alignment = alignment;
  Changed();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  Changed();
}

void Text::SetSupportsRichText(bool richText) {
  if (richText == _richText) return;
  _richText = richText;
  Changed();
}

void Text::SetWraps(bool wrap) {
  if (wrap == _wrap) return;
  _wrap = wrap;
  Changed();
}

void Text::SetBestFit(bool bestFit) {
  if (bestFit == _bestFit) return;
  _bestFit = bestFit;
  Changed();
}

void Text::SetBestFitMinSize(int size) {
  if (size == _bestFitMinSize) return;
  _bestFitMinSize = size;
  Changed();
}

void Text::SetBestFitMaxSize(int size) {
  if (size == _bestFitMaxSize) return;
  _bestFitMaxSize = size;
  Changed();
}

Font* Text::LoadedFont() {
  if (!_fontLoaded) {
    // Set before the lookup, so a null result is remembered too and the name is not searched for
    // on every call.
    _fontLoaded = true;
    _loadedFont = GetEngine().GetUi().Fonts().Find(_font);
  }
  return _loadedFont;
}

const StyledText& Text::Styled() {
  const std::uint64_t generation = GetEngine().GetUi().Fonts().Generation();
  // Comparing generations is how a label learns of a change in the font library, such as another
  // language, without being told.
  if (_stale || generation != _generation) {
    _styled = _richText ? ParseRichText(_text) : PlainText(_text);
    if (generation != _generation) _referenceStale = true;
    _stale = false;
    _generation = generation;
    // The layout and the preferred width each clear their own flag when rebuilt. One shared flag
    // would let the first to refresh hide the change from the other.
    _layoutStale = true;
    _preferredStale = true;
  }
  return _styled;
}

int Text::CharacterCount() { return static_cast<int>(Styled().Size()); }

float Text::PreferredWidth() {
  const StyledText& styled = Styled();
  if (_preferredStale) {
    Font* font = LoadedFont();
    const std::string& language = GetEngine().GetUi().Fonts().Language();
    // Measured at the plain font size even when best fit is on; a label without a font has width
    // 0.
    _preferredWidth = font != nullptr
                          ? engine::PreferredWidth(*font, font->Chain(language), styled, _fontSize, font->StyleFor(language).scale)
                          : 0.0f;
    _preferredStale = false;
  }
  return _preferredWidth;
}

const TextLayout& Text::Layout() { return LayoutIn(FrameOf(GetGameObject()).rect); }

TextSettings Text::SettingsFor(const Font& font, const Rect& rect) const {
  TextSettings settings;
  settings.fontSize = _fontSize;
  settings.lineSpacing = _lineSpacing;
  settings.alignment = _alignment;
  settings.wrap = _wrap;
  settings.bestFit = _bestFit;
  settings.bestFitMinSize = _bestFitMinSize;
  settings.bestFitMaxSize = _bestFitMaxSize;
  settings.sizeScale = font.StyleFor(GetEngine().GetUi().Fonts().Language()).scale;
  settings.width = rect.width;
  settings.height = rect.height;
  return settings;
}

const TextLayout& Text::LayoutIn(const Rect& rect) {
  // Must come before the test below, since it may set `_layoutStale`.
  const StyledText& styled = Styled();
  // Only the size is compared, so a label that merely moves keeps its layout.
  if (_layoutStale || rect.width != _layoutWidth || rect.height != _layoutHeight) {
    _layoutStale = false;
    _layoutWidth = rect.width;
    _layoutHeight = rect.height;
    // Cleared before the font is checked, so that the early return leaves both the runs and their
    // caches empty.
    _runCaches.clear();
    Font* font = LoadedFont();
    if (font == nullptr) {
      _layout = {};
      return _layout;
    }
    const std::string& language = GetEngine().GetUi().Fonts().Language();
    const std::vector<int>& chain = font->Chain(language);
    const TextSettings settings = SettingsFor(*font, rect);
    if (const ReferenceLines* lines = LinesOfReference(*font, chain, styled, settings)) {
      _layout = LayOutTextInLines(*font, chain, styled, settings, lines->fontSize, lines->lineStarts);
    } else {
      _layout = LayOutText(*font, chain, styled, settings);
    }
    const float raise = font->StyleFor(language).raise;
    // A smaller baseline lies higher: a raise of 2 turns 20 into 18.
    for (TextRun& run : _layout.runs) run.baseline -= raise;
    // Draw() indexes the caches by run number, so the counts must match.
    _runCaches.resize(_layout.runs.size());
  }
  return _layout;
}

const Text::ReferenceLines* Text::LinesOfReference(Font& font, const std::vector<int>& chain, const StyledText& text,
                                                   const TextSettings& settings) {
  if (_lineBreakReference.empty()) return nullptr;
  // The reference keeps its own size and flag, because the label's layout goes stale with each
  // typed letter and the reference's does not.
  if (_referenceStale || settings.width != _referenceWidth || settings.height != _referenceHeight) {
    _referenceStale = false;
    _referenceWidth = settings.width;
    _referenceHeight = settings.height;
    _referenceStyled = _richText ? ParseRichText(_lineBreakReference) : PlainText(_lineBreakReference);
    TextLayout whole = LayOutText(font, chain, _referenceStyled, settings);
    _referenceLines = {whole.fontSize, std::move(whole.lineStarts)};
  }
  // Characters are compared after the marks are read: "Hel" takes the lines of "Hello", while
  // "Help" gets null and is laid out on its own. The test runs even when the lines are kept, as
  // the text may have changed.
  return std::u32string_view(_referenceStyled.characters).starts_with(text.characters) ? &_referenceLines : nullptr;
}

void Text::Draw(Painter& painter, const UiFrame& frame, float groupAlpha) {
  const Color color = DrawColor(groupAlpha);
  if (color.a <= 0.0f || _text.empty() || _maxVisibleCharacters == 0) return;
  const TextLayout& layout = LayoutIn(frame.rect);
  Font* font = LoadedFont();
  if (font == nullptr) return;
  // A negative limit shows everything.
  const int visible = _maxVisibleCharacters < 0 ? layout.characterCount : _maxVisibleCharacters;
  for (std::size_t i = 0; i < layout.runs.size(); ++i) {
    const TextRun& run = layout.runs[i];
    // Relies on the runs being in character order. With 5 visible and runs starting at 0, 4 and 9,
    // the second shows one character and the third ends the loop.
    if (run.firstCharacter >= visible) break;
    Color runColor = color;
    if (run.color) {
      const Color tint = Tint();
      // A run's own colour replaces the label's but is still multiplied by the tint. Its alpha is
      // scaled by the label's drawn alpha, so 0.5 within 0.5 gives 0.25.
      runColor = {run.color->r * tint.r, run.color->g * tint.g, run.color->b * tint.b, run.color->a * color.a};
    }
    DrawRun(painter, *font, run, _runCaches[i], visible - run.firstCharacter, frame, runColor);
  }
}

}  // namespace engine

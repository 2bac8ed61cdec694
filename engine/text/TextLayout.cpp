#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/LineBreaks.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Widths are whole font pixels; a line may be this much wider than its rectangle, so a
// rectangle sized to a text's preferred width (rounded) still holds it on one line.
constexpr float FIT_TOLERANCE = 0.5f;

struct Line {
  int start = 0;
  int end = 0;
};

int Scaled(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

// The text with what is known before a size is chosen: each character's face, the
// sizes of its marks and where lines may break.
class Setter {
 public:
  Setter(Font& font, const std::vector<int>& chain, const StyledText& text, float sizeScale)
      : _font(font),
        _text(text),
        _sizeScale(sizeScale),
        _breaks(FindLineBreaks(text.characters)),
        _faces(text.Size(), chain.front()) {
    for (std::size_t i = 0; i < text.Size(); ++i) {
      const char32_t c = text.characters[i];
      if (c != U'\n' && c != U'\t' && c != U' ') _faces[i] = font.FaceFor(chain, c);
    }
  }

  int Count() const { return static_cast<int>(_text.Size()); }
  char32_t At(int i) const { return _text.characters[static_cast<std::size_t>(i)]; }
  const TextStyle& StyleAt(int i) const { return _text.styles[_text.styleOf[static_cast<std::size_t>(i)]]; }
  int SizeAt(int i, int baseSize) const {
    const std::optional<int>& marked = StyleAt(i).size;
    return marked ? Scaled(*marked, _sizeScale) : baseSize;
  }
  BreakKind BreakAfter(int i) const { return _breaks[static_cast<std::size_t>(i)]; }

  /// The end of the segment that starts at `start`: the stretch up to the next place
  /// a line may end.
  int SegmentEnd(int start) const {
    int i = start;
    while (i < Count() && BreakAfter(i) == BreakKind::None) ++i;
    return std::min(i + 1, Count());
  }
  /// Where the segment's visible part ends, before its spaces and line feed.
  int ContentEnd(int start, int end) const {
    int i = end;
    while (i > start && (At(i - 1) == U'\n' || IsCollapsibleSpace(At(i - 1)))) --i;
    return i;
  }
  /// Before the line feed, if the stretch ends with one.
  int DrawnEnd(int start, int end) const { return end > start && At(end - 1) == U'\n' ? end - 1 : end; }

  /// Calls `visit(start, end, width)` for each stretch of [start, end) in one face,
  /// style and size; their widths sum to the stretch's width.
  template <typename Visit>
  void ForEachAtom(int start, int end, int baseSize, Visit visit) {
    int i = start;
    while (i < end) {
      int j = i + 1;
      while (j < end && SameAtom(i, j)) ++j;
      visit(i, j, static_cast<float>(_font.Measure(_faces[static_cast<std::size_t>(i)], Style(i), SizeAt(i, baseSize), Utf8(i, j))));
      i = j;
    }
  }
  float Width(int start, int end, int baseSize) {
    float width = 0.0f;
    ForEachAtom(start, end, baseSize, [&](int, int, float atomWidth) { width += atomWidth; });
    return width;
  }

  FontStyle Style(int i) const { return StyleOf(StyleAt(i).bold, StyleAt(i).italic); }
  int FaceAt(int i) const { return _faces[static_cast<std::size_t>(i)]; }
  bool SameAtom(int a, int b) const {
    return _text.styleOf[static_cast<std::size_t>(a)] == _text.styleOf[static_cast<std::size_t>(b)] && FaceAt(a) == FaceAt(b);
  }
  std::string Utf8(int start, int end) const {
    std::string out;
    for (int i = start; i < end; ++i) utf8::Append(out, At(i) == U'\t' ? U' ' : At(i));
    return out;
  }
  Font& GetFont() { return _font; }

 private:
  Font& _font;
  const StyledText& _text;
  float _sizeScale;
  std::vector<BreakKind> _breaks;
  std::vector<int> _faces;
};

// Greedy filling: each segment goes on the current line if its visible part fits,
// otherwise on a new line; a segment wider than a whole line is cut between
// characters. Trailing spaces hang past the edge.
std::vector<Line> BreakLines(Setter& setter, int baseSize, bool wrap, float maxWidth, bool& brokeWord) {
  std::vector<Line> lines;
  const int count = setter.Count();
  int lineStart = 0;
  float lineWidth = 0.0f;
  int start = 0;
  while (start < count) {
    const int end = setter.SegmentEnd(start);
    const int contentEnd = setter.ContentEnd(start, end);
    const float content = setter.Width(start, contentEnd, baseSize);
    const bool lineEmpty = lineStart == start;
    if (wrap && !lineEmpty && lineWidth + content > maxWidth + FIT_TOLERANCE) {
      lines.push_back({lineStart, start});
      lineStart = start;
      lineWidth = 0.0f;
      continue;
    }
    if (wrap && lineEmpty && content > maxWidth + FIT_TOLERANCE && contentEnd - start > 1) {
      // The longest start of the word that fits, at least one character.
      int low = 1;
      int high = contentEnd - start - 1;
      while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (setter.Width(start, start + middle, baseSize) <= maxWidth + FIT_TOLERANCE) low = middle;
        else high = middle - 1;
      }
      brokeWord = true;
      lines.push_back({start, start + low});
      start += low;
      lineStart = start;
      lineWidth = 0.0f;
      continue;
    }
    if (wrap && lineEmpty && content > maxWidth + FIT_TOLERANCE) brokeWord = true;
    lineWidth += content + setter.Width(contentEnd, setter.DrawnEnd(contentEnd, end), baseSize);
    if (setter.BreakAfter(end - 1) == BreakKind::Mandatory) {
      lines.push_back({lineStart, end});
      lineStart = end;
      lineWidth = 0.0f;
    }
    start = end;
  }
  if (count > 0 && (lineStart < count || setter.At(count - 1) == U'\n')) lines.push_back({lineStart, count});
  return lines;
}

// The lines that start at `starts`, cut at the text's end. As when breaking, a text that
// ends with a line feed ends with an empty line.
std::vector<Line> FixedLines(const Setter& setter, const std::vector<int>& starts) {
  std::vector<Line> lines;
  const int count = setter.Count();
  int lineStart = 0;
  for (const int start : starts) {
    if (start >= count) break;
    if (start <= lineStart) continue;
    lines.push_back({lineStart, start});
    lineStart = start;
  }
  if (count > 0 && (lineStart < count || setter.At(count - 1) == U'\n')) lines.push_back({lineStart, count});
  return lines;
}

TextLayout SetLines(Setter& setter, int baseSize, const TextSettings& settings, const std::vector<Line>& lines, bool brokeWord) {
  TextLayout layout;
  layout.fontSize = baseSize;
  layout.characterCount = setter.Count();
  layout.lineCount = static_cast<int>(lines.size());

  const int column = static_cast<int>(settings.alignment) % 3;
  const int row = static_cast<int>(settings.alignment) / 3;
  float top = 0.0f;
  for (const Line& line : lines) {
    layout.lineStarts.push_back(line.start);
    int largest = 0;
    for (int i = line.start; i < line.end; ++i) largest = std::max(largest, setter.SizeAt(i, baseSize));
    if (largest == 0) largest = baseSize;
    const LineMetrics metrics = setter.GetFont().Metrics(largest);
    const float baseline = top + static_cast<float>(metrics.ascent);

    const std::size_t firstRun = layout.runs.size();
    float x = 0.0f;
    float contentRight = 0.0f;
    int start = line.start;
    while (start < line.end) {
      const int end = std::min(setter.SegmentEnd(start), line.end);
      const int contentEnd = setter.ContentEnd(start, end);
      auto place = [&](int atomStart, int atomEnd, float width) {
        TextRun* run = layout.runs.size() > firstRun ? &layout.runs.back() : nullptr;
        if (run == nullptr || !setter.SameAtom(run->firstCharacter, atomStart) ||
            run->firstCharacter + run->characterCount != atomStart) {
          TextRun next;
          next.face = setter.FaceAt(atomStart);
          next.style = setter.Style(atomStart);
          next.size = setter.SizeAt(atomStart, baseSize);
          next.color = setter.StyleAt(atomStart).color;
          next.x = x;
          next.baseline = baseline;
          next.firstCharacter = atomStart;
          layout.runs.push_back(std::move(next));
          run = &layout.runs.back();
        }
        run->utf8 += setter.Utf8(atomStart, atomEnd);
        run->characterCount += atomEnd - atomStart;
        run->width += width;
        x += width;
      };
      setter.ForEachAtom(start, contentEnd, baseSize, place);
      contentRight = x;
      setter.ForEachAtom(contentEnd, setter.DrawnEnd(contentEnd, end), baseSize, place);
      start = end;
    }
    const float offset = column == 0 ? 0.0f : column == 1 ? (settings.width - contentRight) * 0.5f : settings.width - contentRight;
    for (std::size_t r = firstRun; r < layout.runs.size(); ++r) layout.runs[r].x += offset;
    layout.width = std::max(layout.width, contentRight);
    top += static_cast<float>(metrics.lineSkip) * settings.lineSpacing;
  }
  layout.height = top;
  const float shift = row == 0 ? 0.0f : row == 1 ? (settings.height - layout.height) * 0.5f : settings.height - layout.height;
  for (TextRun& run : layout.runs) run.baseline += shift;
  layout.fits = !brokeWord && layout.height <= settings.height + FIT_TOLERANCE &&
                (settings.wrap || layout.width <= settings.width + FIT_TOLERANCE);
  return layout;
}

TextLayout SetWrapped(Setter& setter, int baseSize, const TextSettings& settings) {
  bool brokeWord = false;
  const std::vector<Line> lines = BreakLines(setter, baseSize, settings.wrap, settings.width, brokeWord);
  return SetLines(setter, baseSize, settings, lines, brokeWord);
}

}  // namespace

TextLayout LayOutText(Font& font, const std::vector<int>& chain, const StyledText& text, const TextSettings& settings) {
  Setter setter(font, chain, text, settings.sizeScale);
  if (!settings.bestFit) return SetWrapped(setter, Scaled(settings.fontSize, settings.sizeScale), settings);
  // The largest size that fits; the smallest when none does.
  const int largest = Scaled(settings.bestFitMaxSize, settings.sizeScale);
  int low = std::max(1, std::min(settings.bestFitMinSize, largest));
  int high = std::max(low, largest);
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (SetWrapped(setter, middle, settings).fits) low = middle;
    else high = middle - 1;
  }
  return SetWrapped(setter, low, settings);
}

TextLayout LayOutTextInLines(Font& font, const std::vector<int>& chain, const StyledText& text, const TextSettings& settings,
                             int fontSize, const std::vector<int>& lineStarts) {
  Setter setter(font, chain, text, settings.sizeScale);
  return SetLines(setter, std::max(1, fontSize), settings, FixedLines(setter, lineStarts), false);
}

float PreferredWidth(Font& font, const std::vector<int>& chain, const StyledText& text, int fontSize, float sizeScale) {
  Setter setter(font, chain, text, sizeScale);
  TextSettings settings;
  settings.wrap = false;
  return SetWrapped(setter, Scaled(fontSize, sizeScale), settings).width;
}

}  // namespace engine

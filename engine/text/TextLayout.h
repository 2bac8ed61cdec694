#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/Font.h"
#include "engine/text/StyledText.h"

namespace engine {

/// Where the lines sit in the rectangle: vertical, then horizontal.
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// How a label sets its text; sizes in the label's units (which are font pixels).
struct TextSettings {
  int fontSize = 14;
  /// Multiplies the distance between lines.
  float lineSpacing = 1.0f;
  TextAlignment alignment = TextAlignment::UpperLeft;
  /// Break lines to stay inside the rectangle's width; otherwise only at line feeds.
  bool wrap = true;
  /// Take the largest size in [bestFitMinSize, bestFitMaxSize] at which the text fits
  /// the rectangle, instead of `fontSize`.
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  /// Multiplies the font size, best fit's largest size and the sizes of `<size=N>`
  /// marks: the font draws the text's language this much larger. Best fit's smallest size
  /// is the smallest legible size on screen, so it is not multiplied.
  float sizeScale = 1.0f;
  float width = 0.0f;
  float height = 0.0f;
};

/// A stretch of one line in one face, style, size and colour.
struct TextRun {
  std::string utf8;
  int face = 0;
  FontStyle style = FontStyle::Regular;
  int size = 0;
  /// Absent: the label's colour.
  std::optional<Color> color;
  /// From the rectangle's top-left corner, y down.
  float x = 0.0f;
  float baseline = 0.0f;
  float width = 0.0f;
  /// The characters of the text it shows (counting every character, line feeds too).
  int firstCharacter = 0;
  int characterCount = 0;
};

struct TextLayout {
  std::vector<TextRun> runs;
  /// The size the text was set in (best fit's choice, or the font size).
  int fontSize = 0;
  int characterCount = 0;
  int lineCount = 0;
  /// The first character of each line, in order.
  std::vector<int> lineStarts;
  /// Of the widest line and of all lines.
  float width = 0.0f;
  float height = 0.0f;
  /// Whether it stays inside the rectangle without breaking a word.
  bool fits = true;
};

/// Sets `text` in lines and runs. Line breaks are decided on the whole text, so
/// showing only its first characters never moves a word to another line. A word
/// longer than the line is broken between characters.
TextLayout LayOutText(Font& font, const std::vector<int>& chain, const StyledText& text, const TextSettings& settings);

/// Sets `text` in lines fixed beforehand, at `fontSize` (as set: best fit's choice, scale
/// applied): line i starts at character `lineStarts[i]`, starts at or past the text's end
/// are dropped, and nothing else breaks a line. Meant for the first characters of a text
/// laid out before, given that layout's size and line starts: each character then sits on
/// the line the whole text gives it. The other settings apply as in `LayOutText`.
TextLayout LayOutTextInLines(Font& font, const std::vector<int>& chain, const StyledText& text, const TextSettings& settings,
                             int fontSize, const std::vector<int>& lineStarts);

/// The width of the widest line when only line feeds break lines, at `fontSize` times
/// `sizeScale`.
float PreferredWidth(Font& font, const std::vector<int>& chain, const StyledText& text, int fontSize, float sizeScale = 1.0f);

}  // namespace engine

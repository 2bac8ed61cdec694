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

/// The width of the widest line when only line feeds break lines, at `fontSize`.
float PreferredWidth(Font& font, const std::vector<int>& chain, const StyledText& text, int fontSize);

}  // namespace engine

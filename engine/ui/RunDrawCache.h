#pragma once

#include <cstddef>
#include <string>

namespace engine {

class Font;
struct TextRun;

/// What a label keeps from frame to frame for one run of its layout, so that typing it
/// in letter by letter costs little per letter: the key of the run's texture at the
/// pixel size it is drawn at, and the width of its first characters up to where the
/// last word shown ends. Always given the run it was made for; a new pixel size starts
/// it over, and a new layout takes new ones.
class RunDrawCache {
 public:
  /// Identifies the run rendered at `pixelSize` in the painter's texture cache.
  const std::string& TextureKey(const Font& font, const TextRun& run, int pixelSize);

  /// The width in pixels at `pixelSize` of the run's first `count` characters, fewer
  /// than all of them. Where a word ends (the next character is a space) and within the
  /// run's first word it is what the font measures for those characters. Within a later
  /// word it is the width up to the end of the word before, kept, plus the width of the
  /// space and the letters shown, so a letter typed measures only the word it is in;
  /// this may differ from measuring all the characters by a pixel, which shows only
  /// until the word is complete.
  int ShownWidth(Font& font, const TextRun& run, int pixelSize, int count);

 private:
  void UsePixelSize(int pixelSize);
  int WidthOfFirstBytes(Font& font, const TextRun& run, std::size_t bytes);

  int _pixelSize = 0;
  std::string _textureKey;
  // The run's first `_measuredBytes` bytes are `_measuredWidth` pixels wide.
  std::size_t _measuredBytes = std::string::npos;
  int _measuredWidth = 0;
};

}  // namespace engine

#include "engine/ui/RunDrawCache.h"

#include "engine/text/TextLayout.h"

namespace engine {

namespace {

// The first `count` characters of a run's text: the bytes they take, and where the
// last space among them is (npos for none).
struct Shown {
  std::size_t bytes = 0;
  std::size_t lastSpace = std::string::npos;
};

Shown FirstCharacters(const std::string& utf8, int count) {
  Shown shown;
  for (; shown.bytes < utf8.size(); ++shown.bytes) {
    const auto byte = static_cast<unsigned char>(utf8[shown.bytes]);
    const bool startsCharacter = (byte & 0xC0) != 0x80;
    if (startsCharacter && count-- == 0) break;
    if (byte == ' ') shown.lastSpace = shown.bytes;
  }
  return shown;
}

}  // namespace

const std::string& RunDrawCache::TextureKey(const Font& font, const TextRun& run, int pixelSize) {
  UsePixelSize(pixelSize);
  if (_textureKey.empty()) {
    _textureKey = "text:" + font.Describe(run.face, run.style) + "@" + std::to_string(pixelSize) + ":" + run.utf8;
  }
  return _textureKey;
}

int RunDrawCache::ShownWidth(Font& font, const TextRun& run, int pixelSize, int count) {
  UsePixelSize(pixelSize);
  const Shown shown = FirstCharacters(run.utf8, count);
  const bool wordEnds = shown.bytes < run.utf8.size() && run.utf8[shown.bytes] == ' ';
  if (wordEnds || shown.lastSpace == std::string::npos) return WidthOfFirstBytes(font, run, shown.bytes);
  const std::string typed = run.utf8.substr(shown.lastSpace, shown.bytes - shown.lastSpace);
  return WidthOfFirstBytes(font, run, shown.lastSpace) + font.Measure(run.face, run.style, pixelSize, typed);
}

void RunDrawCache::UsePixelSize(int pixelSize) {
  if (pixelSize == _pixelSize) return;
  *this = RunDrawCache();
  _pixelSize = pixelSize;
}

// Kept from the frame a word is completed in for the frames that type the next word.
int RunDrawCache::WidthOfFirstBytes(Font& font, const TextRun& run, std::size_t bytes) {
  if (bytes != _measuredBytes) {
    _measuredBytes = bytes;
    _measuredWidth = font.Measure(run.face, run.style, _pixelSize, run.utf8.substr(0, bytes));
  }
  return _measuredWidth;
}

}  // namespace engine

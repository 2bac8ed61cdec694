/*
 * Cuts a text into runs of opening tag, content and closing tag, and rebuilds the part of it that
 * a given number of letters reveals. Letters are counted in UTF-16 units although the text is
 * UTF-8, and the tags around a run count for nothing. The processing methods fill the runs through
 * `Add`, and `Compose` then walks them without changing them.
 */
#include "framework/ui/TavrinTypewriterRuns.h"

namespace {

// The bytes of the UTF-8 sequence that starts `text`, and how many UTF-16 units its code
// point takes: a well-formed sequence of 1 to 4 bytes, else one malformed byte.
struct Sequence {
  std::size_t bytes = 1;
  int units = 1;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// `text` must not be empty, as its first byte is read unconditionally; the callers see to that.
Sequence NextSequence(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // A sequence cut off by the end of the text counts as one malformed byte, so callers always
  // advance.
  if (length == 1 || text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return {};
  }
  // Code points with four UTF-8 bytes lie above U+FFFF and need a surrogate pair in UTF-16.
  return {length, length == 4 ? 2 : 1};
}

}  // namespace

int TavrinTypewriterRuns::Utf16Length(std::string_view text) {
  int units = 0;
  while (!text.empty()) {
    const Sequence sequence = NextSequence(text);
    units += sequence.units;
    text.remove_prefix(sequence.bytes);
  }
  return units;
}

std::string_view TavrinTypewriterRuns::Utf16Prefix(std::string_view text, int units) {
  std::size_t end = 0;
  while (end < text.size()) {
    const Sequence sequence = NextSequence(text.substr(end));
    // A character is taken whole or not at all: two units of a letter followed by a four-byte
    // character yield just the letter.
    if (sequence.units > units) break;
    units -= sequence.units;
    end += sequence.bytes;
  }
  return text.substr(0, end);
}

// Keeps `_effects` and `_lengths` index for index in step, with `_textLength` as the sum of the
// lengths.
void TavrinTypewriterRuns::Add(std::string_view startingTag, std::string_view content, std::string_view endingTag) {
  _effects.push_back({std::string(startingTag), std::string(endingTag), std::string(content)});
  _lengths.push_back(Utf16Length(content));
  _textLength += _lengths.back();
}

void TavrinTypewriterRuns::ProcessNormalText(std::string_view text) {
  _effects.clear();
  _lengths.clear();
  _textLength = 0;
  if (!text.empty()) Add({}, text, {});
}

void TavrinTypewriterRuns::ProcessRichText(std::string_view text) {
  _effects.clear();
  _lengths.clear();
  _textLength = 0;
  while (!text.empty()) {
    const std::size_t open = text.find('<');
    if (open == std::string_view::npos) {
      Add({}, text, {});
      return;
    }
    if (open > 0) {
      Add({}, text.substr(0, open), {});
      text.remove_prefix(open);
      continue;
    }
    const std::size_t tagEnd = text.find('>');
    if (tagEnd == std::string_view::npos) {
      Add({}, text, {});
      return;
    }
    const std::string_view startingTag = text.substr(0, tagEnd + 1);
    text.remove_prefix(tagEnd + 1);
    // The tag's first letter, the whole code point after "<" (for "<>" that is ">").
    const std::string_view firstLetter = startingTag.substr(1, NextSequence(startingTag.substr(1)).bytes);
    // Only the first letter is matched, so attributes do not matter: `<color=red>` is closed by
    // the next `</c`. For `<b>x</b>` the content is "x" and the ending tag `</b>`.
    const std::size_t close = text.find("</" + std::string(firstLetter));
    if (close == std::string_view::npos) {
      Add(startingTag, text, {});
      return;
    }
    const std::size_t closeEnd = text.find('>', close);
    // A closing tag without its ">" extends to the end of the text.
    const std::size_t afterClose = closeEnd == std::string_view::npos ? text.size() : closeEnd + 1;
    Add(startingTag, text.substr(0, close), text.substr(close, afterClose - close));
    text.remove_prefix(afterClose);
  }
}

std::string TavrinTypewriterRuns::Compose(int letters) const {
  std::string composed;
  int passed = 0;
  for (std::size_t i = 0; i < _effects.size(); ++i) {
    const TextEffect& effect = _effects[i];
    const int length = _lengths[i];
    // For `a<b>bc</b>d`, two letters pass the first run and stop in the second with one letter
    // left, giving `a<b>b</b>`. At exactly a run's end the next run contributes its tags with
    // nothing between them.
    if (letters < passed + length) {
      composed += effect.StartingTag;
      composed += Utf16Prefix(effect.Content, letters - passed);
      composed += effect.EndingTag;
      return composed;
    }
    composed += effect.StartingTag;
    composed += effect.Content;
    composed += effect.EndingTag;
    passed += length;
  }
  // Reached when `letters` is at least the total length, so larger values also give the whole
  // text.
  return composed;
}

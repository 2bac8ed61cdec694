/*
 * Converts between UTF-8 bytes and 32-bit code points. Decoding is strict: each byte at which no
 * well-formed sequence starts becomes one U+FFFD and reading resumes at the next byte, so bad
 * input neither fails nor stops the rest. Encoding picks the shortest form by the size of the code
 * point.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // Each pass uses up at least one byte and adds one code point, so the byte count is an upper
  // bound.
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    }
    // A stray continuation byte leaves the length at 0 and is refused here; a sequence cut off by
    // the end of the text is refused before its missing bytes would be read.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = IsContinuation(next);
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are malformed too.
    static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // SMALLEST is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach, so it is refused.
    if (valid && (codePoint < SMALLEST[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {
      out.push_back(REPLACEMENT);
      // Steps over the lead byte only, so a good character after a broken sequence survives: E2 82
      // 41 gives U+FFFD, U+FFFD, 'A'.
      ++i;
      continue;
    }
    out.push_back(codePoint);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

// Each byte after the lead carries six bits, highest first: U+20AC becomes E2 82 AC.
void Append(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t codePoint : text) Append(out, codePoint);
  return out;
}

}  // namespace engine::utf8

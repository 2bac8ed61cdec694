/*
 * Copies well-formed UTF-8 through and puts U+FFFD in place of the rest. The lead byte fixes the
 * expected length and the range of the second byte, and the decoding loop counts how many bytes
 * fit.
 */
#include "framework/data/TavrinUtf8.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

struct SequenceStart {
  std::size_t length;
  // The range of the second byte; later bytes are always 80..BF.
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

// The sequence a lead byte starts; length 0 for a byte that starts none.
SequenceStart StartOf(std::uint8_t lead) {
  // The narrowed ranges shut out overlong forms (after E0 and F0), surrogates (after ED) and
  // values above U+10FFFF (after F4). C0 and C1 could only start overlong forms.
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string TavrinUtf8::Decode(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const SequenceStart start = StartOf(static_cast<std::uint8_t>(bytes[i]));
    std::size_t valid = start.length == 0 ? 0 : 1;
    while (valid > 0 && valid < start.length && i + valid < bytes.size()) {
      const auto next = static_cast<std::uint8_t>(bytes[i + valid]);
      const std::uint8_t low = valid == 1 ? start.secondLow : 0x80;
      const std::uint8_t high = valid == 1 ? start.secondHigh : 0xBF;
      if (next < low || next > high) break;
      ++valid;
    }
    if (valid > 0 && valid == start.length) {
      text.append(bytes.substr(i, valid));
      i += valid;
    } else {
      text.append(REPLACEMENT_CHARACTER);
      // Skips just the bytes that fitted: E2 82 41 gives one U+FFFD for E2 82, then "A" is read
      // afresh. A byte that starts nothing is skipped alone, so the loop advances.
      i += valid == 0 ? 1 : valid;
    }
  }
  return text;
}

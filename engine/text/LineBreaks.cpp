/*
 * Decides after which characters a line of text may end. FindLineBreaks makes one pass, looking at
 * each character and the one after it, and returns one BreakKind per character. Line feeds and
 * spaces are settled first; what remains is decided by the script ranges, with the two punctuation
 * tables as a veto.
 */
#include "engine/text/LineBreaks.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Closing brackets and quotes, sentence punctuation, iteration marks, the prolonged
// sound mark and the small kana: the common rule set for Japanese and Chinese.
constexpr char32_t NO_LINE_START[] = {
    U')', U']', U'}', U',', U'.', U':', U';', U'!', U'?', U'%',
    U'\u00BB', U'\u2019', U'\u201D', U'\u2025', U'\u2026', U'\u203C', U'\u2047', U'\u2048', U'\u2049',
    U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015',
    U'\u3017', U'\u3019', U'\u301B', U'\u301E', U'\u301F', U'\u303B',
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087',
    U'\u308E', U'\u3095', U'\u3096', U'\u309B', U'\u309C', U'\u309D', U'\u309E', U'\u30A0',
    U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7',
    U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE',
    U'\u31F0', U'\u31F1', U'\u31F2', U'\u31F3', U'\u31F4', U'\u31F5', U'\u31F6', U'\u31F7',
    U'\u31F8', U'\u31F9', U'\u31FA', U'\u31FB', U'\u31FC', U'\u31FD', U'\u31FE', U'\u31FF',
    U'\uFF01', U'\uFF05', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D',
    U'\uFF5D', U'\uFF60', U'\uFF61', U'\uFF63', U'\uFF64', U'\uFF65', U'\uFF67', U'\uFF68', U'\uFF69',
    U'\uFF6A', U'\uFF6B', U'\uFF6C', U'\uFF6D', U'\uFF6E', U'\uFF6F', U'\uFF70', U'\uFF9E', U'\uFF9F',
};

constexpr char32_t NO_LINE_END[] = {
    U'(', U'[', U'{', U'\u00AB', U'\u2018', U'\u201C', U'\u3008', U'\u300A', U'\u300C', U'\u300E',
    U'\u3010', U'\u3014', U'\u3016', U'\u3018', U'\u301A', U'\u301D', U'\uFF08', U'\uFF3B', U'\uFF5B',
    U'\uFF5F', U'\uFF62',
};

// A linear scan, so the tables need no particular order.
template <std::size_t N>
bool Contains(const char32_t (&table)[N], char32_t c) {
  return std::find(std::begin(table), std::end(table), c) != std::end(table);
}

}  // namespace

// U+00A0 is left out on purpose of the rule that no-break spaces never break: it neither hangs nor
// opens a break by itself.
bool IsCollapsibleSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// The ranges include punctuation, which the two tables then restrict. Hangul syllables (from
// U+AC00) lie outside, so Korean text breaks at its spaces.
bool BreaksBetweenCharacters(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||    // radicals, ideographic description
         (c >= 0x3000 && c <= 0x303F) ||    // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||    // hiragana, katakana
         (c >= 0x3100 && c <= 0x31FF) ||    // bopomofo, kanbun, katakana extensions
         (c >= 0x3200 && c <= 0x33FF) ||    // enclosed letters, compatibility
         (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width and half-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

bool MayNotStartLine(char32_t c) { return Contains(NO_LINE_START, c); }

bool MayNotEndLine(char32_t c) { return Contains(NO_LINE_END, c); }

std::vector<BreakKind> FindLineBreaks(std::u32string_view text) {
  std::vector<BreakKind> breaks(text.size(), BreakKind::None);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      breaks[i] = BreakKind::Mandatory;
      continue;
    }
    // The last character has no successor to break before, so it stays None unless it is a line
    // feed.
    if (i + 1 == text.size()) continue;
    const char32_t next = text[i + 1];
    // Defers the break to the end of a run of spaces: in "a", two spaces, "b", only the second
    // space is Allowed.
    if (IsCollapsibleSpace(next) || next == U'\n') continue;
    // Has to follow the check on `next`, and comes before the tables, which are not consulted
    // after a space or a zero-width space.
    if (IsCollapsibleSpace(c) || c == U'\u200B') {
      breaks[i] = BreakKind::Allowed;
      continue;
    }
    // One side in such a script is enough, so "a日" may break after the "a". In "日本。" the break
    // after "日" is Allowed, but not the one after "本", because "。" may not start a line.
    if ((BreaksBetweenCharacters(c) || BreaksBetweenCharacters(next)) && !MayNotStartLine(next) && !MayNotEndLine(c)) {
      breaks[i] = BreakKind::Allowed;
    }
  }
  return breaks;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class BreakKind : std::uint8_t {
  /// The line may not end after this character.
  None,
  /// The line may end here.
  Allowed,
  /// The line ends here (after a line feed).
  Mandatory,
};

/// Where lines may end, for each character: after spaces in every language, and
/// between the characters of Chinese and Japanese, except that no line starts with
/// closing punctuation, a small kana or a prolonged sound mark, and none ends with an
/// opening bracket. Spaces stay at the end of the line they follow; a no-break space
/// never breaks.
std::vector<BreakKind> FindLineBreaks(std::u32string_view text);

/// Spaces that hang at the end of a line and do not count for its width.
bool IsCollapsibleSpace(char32_t c);
/// Characters of scripts written without spaces, which break between any two.
bool BreaksBetweenCharacters(char32_t c);
bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);

}  // namespace engine

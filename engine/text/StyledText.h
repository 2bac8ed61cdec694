#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// How a stretch of text is set: the marks of rich text.
struct TextStyle {
  bool bold = false;
  bool italic = false;
  /// Absent: the label's colour.
  std::optional<Color> color;
  /// Absent: the label's size.
  std::optional<int> size;

  bool operator==(const TextStyle&) const = default;
};

/// The characters a label shows, each with its style. Style 0 is the plain style.
struct StyledText {
  std::u32string characters;
  std::vector<std::uint16_t> styleOf;
  std::vector<TextStyle> styles{TextStyle{}};

  std::size_t Size() const { return characters.size(); }
};

/// The text as it is, every character plain.
StyledText PlainText(std::string_view utf8);

/// Reads the marks `<b>`, `<i>`, `<color=#rrggbb>` (or `#rrggbbaa`) and `<size=N>`, each
/// closed by `</b>`, `</i>`, `</color>`, `</size>`; marks nest. Anything else that
/// looks like a mark, and a closing mark with nothing open, is shown as it is written.
/// A mark left open lasts to the end of the text.
StyledText ParseRichText(std::string_view utf8);

}  // namespace engine

/*
 * Turns UTF-8 into characters that each carry an index into a list of styles, either plainly or by
 * reading marks such as <b> and <size=24>. ParseRichText passes what lies between angle brackets
 * to ReadMark, updates its open marks and looks up the combined style through StyleIndex. Whatever
 * is not a valid mark stays in the text as written.
 */
#include "engine/text/StyledText.h"

#include <charconv>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Marks larger than this are not marks: a size of 100000 would stall the font system.
constexpr int MAXIMUM_SIZE = 500;

enum class MarkKind { Bold, Italic, Color, Size };

// A closing mark sets only `kind` and `closing`; colour and size matter on opening marks.
struct Mark {
  MarkKind kind = MarkKind::Bold;
  bool closing = false;
  Color color;
  int size = 0;
};

// Mark names and values are ASCII, so any other character gives an empty result, which ReadMark
// refuses.
std::string Narrow(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c > 0x7F) return {};
    out.push_back(static_cast<char>(c));
  }
  return out;
}

std::optional<Mark> ReadMark(std::u32string_view inside) {
  std::string body = Narrow(inside);
  if (body.empty()) return std::nullopt;
  Mark mark;
  if (body.front() == '/') {
    mark.closing = true;
    body.erase(0, 1);
    if (body == "b") mark.kind = MarkKind::Bold;
    else if (body == "i") mark.kind = MarkKind::Italic;
    else if (body == "color") mark.kind = MarkKind::Color;
    else if (body == "size") mark.kind = MarkKind::Size;
    else return std::nullopt;
    return mark;
  }
  if (body == "b") return mark;
  if (body == "i") {
    mark.kind = MarkKind::Italic;
    return mark;
  }
  const auto equals = body.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const std::string name = body.substr(0, equals);
  std::string value = body.substr(equals + 1);
  // Quotes around a value are optional. The length check keeps a lone quote from counting as both
  // ends of a pair.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (name == "color") {
    const auto color = Color::FromHex(value);
    if (!color) return std::nullopt;
    mark.kind = MarkKind::Color;
    mark.color = *color;
    return mark;
  }
  if (name == "size") {
    int size = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character that is no digit, so the end pointer must be checked
    // as well: "24" passes, "24px" does not. Overflow is reported through `ec`.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size() || size <= 0 || size > MAXIMUM_SIZE) {
      return std::nullopt;
    }
    mark.kind = MarkKind::Size;
    mark.size = size;
    return mark;
  }
  return std::nullopt;
}

// Reuses an equal style, so alternating between two styles does not make the list grow.
std::uint16_t StyleIndex(StyledText& text, const TextStyle& style) {
  for (std::size_t i = 0; i < text.styles.size(); ++i) {
    if (text.styles[i] == style) return static_cast<std::uint16_t>(i);
  }
  text.styles.push_back(style);
  return static_cast<std::uint16_t>(text.styles.size() - 1);
}

}  // namespace

StyledText PlainText(std::string_view utf8) {
  StyledText text;
  text.characters = utf8::Decode(utf8);
  text.styleOf.assign(text.characters.size(), 0);
  return text;
}

StyledText ParseRichText(std::string_view utf8) {
  const std::u32string source = utf8::Decode(utf8);
  StyledText text;
  // Each kind of mark is tracked on its own, so marks may overlap without nesting. Counting keeps
  // the "y" bold in <b><b>x</b>y</b>, and the stacks bring back the outer colour or size.
  int bold = 0;
  int italic = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
  // Text before the first mark gets index 0, as everything in PlainText does.
  std::uint16_t current = 0;
  auto restyle = [&] {
    TextStyle style;
    style.bold = bold > 0;
    style.italic = italic > 0;
    if (!colors.empty()) style.color = colors.back();
    if (!sizes.empty()) style.size = sizes.back();
    current = StyleIndex(text, style);
  };

  std::size_t i = 0;
  while (i < source.size()) {
    if (source[i] == U'<') {
      const std::size_t end = source.find(U'>', i + 1);
      const auto mark = end == std::u32string::npos ? std::nullopt : ReadMark(std::u32string_view(source).substr(i + 1, end - i - 1));
      bool applied = false;
      if (mark) {
        applied = true;
        switch (mark->kind) {
          case MarkKind::Bold:
            if (mark->closing && bold == 0) applied = false;
            else bold += mark->closing ? -1 : 1;
            break;
          case MarkKind::Italic:
            if (mark->closing && italic == 0) applied = false;
            else italic += mark->closing ? -1 : 1;
            break;
          case MarkKind::Color:
            if (!mark->closing) colors.push_back(mark->color);
            else if (colors.empty()) applied = false;
            else colors.pop_back();
            break;
          case MarkKind::Size:
            if (!mark->closing) sizes.push_back(mark->size);
            else if (sizes.empty()) applied = false;
            else sizes.pop_back();
            break;
        }
      }
      // A closing mark with nothing open is not applied and stays visible. Only the "<" is then
      // copied and scanning resumes right after it, so in "1 < 2 <b>x" the first "<" is text and
      // <b> still works.
      if (applied) {
        restyle();
        i = end + 1;
        continue;
      }
    }
    text.characters.push_back(source[i]);
    text.styleOf.push_back(current);
    ++i;
  }
  return text;
}

}  // namespace engine

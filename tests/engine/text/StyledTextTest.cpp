/*
 * Checks how marked-up text is split into characters and styles, and how UTF-8 is decoded and
 * encoded. Parsed text holds its characters, a list of styles, and for each character an index
 * into that list. The parameterised cases flatten this into one letter per character, so that the
 * expected styling can be written beside the expected text.
 */
#include "engine/text/StyledText.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Each character's marks, one letter per character: '.' plain, 'b' bold, 'i' italic,
// 'B' bold and italic, 'c' coloured, 's' sized.
std::string Marks(const StyledText& text) {
  std::string marks;
  for (std::size_t i = 0; i < text.Size(); ++i) {
    const TextStyle& style = text.styles[text.styleOf[i]];
    // The order matters: colour hides size, and size hides bold and italic. A case that combines
    // them would show only the first, which is why the colour and size values have a test of their
    // own.
    if (style.color) marks += 'c';
    else if (style.size) marks += 's';
    else if (style.bold && style.italic) marks += 'B';
    else if (style.bold) marks += 'b';
    else if (style.italic) marks += 'i';
    else marks += '.';
  }
  return marks;
}

struct RichCase {
  const char* markup;
  const char* shown;
  const char* marks;
};

// GoogleTest finds this by argument type and uses it to print the parameter, so a failure shows
// the markup.
void PrintTo(const RichCase& rich, std::ostream* out) { *out << rich.markup; }

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, ReadsMarksAndShowsTheRest) {
  const StyledText text = ParseRichText(GetParam().markup);
  EXPECT_EQ(utf8::Encode(text.characters), GetParam().shown);
  EXPECT_EQ(Marks(text), GetParam().marks);
}

// In the second case the inner mark adds italic to the open bold, and closing it returns to bold
// alone, giving bBb. An unknown, unmatched or badly valued mark stays in the text and counts as
// plain characters.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextTest,
                         ::testing::Values(RichCase{"ab<b>cd</b>e", "abcde", "..bb."},
                                           RichCase{"<b>a<i>b</i>c</b>", "abc", "bBb"},
                                           RichCase{"<color=#ff0000>r</color>x", "rx", "c."},
                                           RichCase{"<color=#ff000080>r</color>", "r", "c"},
                                           RichCase{"<color=\"#00ff00\">g</color>", "g", "c"},
                                           RichCase{"<size=40>L</size>s", "Ls", "s."},
                                           // Not marks: shown as written.
                                           RichCase{"a</b>c", "a</b>c", "......"},
                                           RichCase{"<u>x</u>", "<u>x</u>", "........"},
                                           RichCase{"<size=big>x</size>", "<size=big>x</size>", ".................."},
                                           RichCase{"<color=red>x", "<color=red>x", "............"},
                                           RichCase{"1 < 2", "1 < 2", "....."},
                                           // Left open: to the end.
                                           RichCase{"a<i>bc", "abc", ".ii"}));

TEST(RichText, ColourAndSizeCarryTheirValues) {
  const StyledText text = ParseRichText("<color=#336699cc><size=30>x</size></color>");
  ASSERT_EQ(text.Size(), 1u);
  const TextStyle& style = text.styles[text.styleOf[0]];
  ASSERT_TRUE(style.color && style.size);
  EXPECT_EQ(style.color->ToHex(), "#336699cc");
  EXPECT_EQ(*style.size, 30);
}

TEST(PlainText, KeepsMarksAsCharacters) {
  const StyledText text = PlainText("<b>x</b>");
  // Three characters for the opening mark, one for x and four for the closing mark make 8, all
  // sharing a single style.
  EXPECT_EQ(text.Size(), 8u);
  EXPECT_EQ(text.styles.size(), 1u);
}

TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  // The byte FF never occurs in UTF-8.
  EXPECT_EQ(utf8::Decode("a\xFF" "b"), std::u32string(U"a\uFFFDb"));
  // Each bad byte gives its own replacement character, so two bytes give two, here and in the
  // truncated case below.
  EXPECT_EQ(utf8::Decode("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));  // overlong '/'
  EXPECT_EQ(utf8::Decode("\xE6\x97"), std::u32string(U"\uFFFD\uFFFD"));  // cut short
  EXPECT_EQ(utf8::Encode(utf8::Decode("日本語 ок")), "日本語 ок");
}

}  // namespace
}  // namespace engine

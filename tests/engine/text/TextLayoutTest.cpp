/*
 * Checks line breaking, alignment, best fit, size scaling and font fallback against real fonts.
 * Expected widths and heights are not written as pixel numbers but measured with the same font
 * through Width and Metrics, so the cases hold whatever the glyphs' exact sizes are. Wrap lays
 * text out in a box high enough for these samples, and Lines turns the resulting runs back into
 * strings. The last part counts open file descriptors to see that asking for many sizes does not
 * keep a file open for each.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include "tests/engine/text/TextFixture.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

struct WrapCase {
  const char* name;
  const char* text;
  /// The line is as wide as this text.
  const char* widthOf;
  // Expected lines without the spaces at their ends, since Lines strips those.
  Strings lines;
};

void PrintTo(const WrapCase& wrap, std::ostream* out) { *out << wrap.name; }

class WrappingTest : public TextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrappingTest, BreaksWhereTheRulesAllow) {
  const WrapCase& wrap = GetParam();
  // The box is exactly as wide as the sample, so text that just fills the line has to fit.
  EXPECT_EQ(Lines(Wrap(wrap.text, Width(wrap.widthOf))), wrap.lines);
}

// In the full stop case three characters fit, but breaking after them would put the stop first on
// the next line. The character before it moves down too, giving two, then three, then one. In the
// long word case the ten zeros start on a line of their own and are cut 4, 4 and 2, and the rest
// shares its line with the final digit. The last case has a width of zero: one character is still
// placed, so the layout always moves on.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrappingTest,
    ::testing::Values(
        WrapCase{"AtSpaces", "one two three", "one two", {"one two", "three"}},
        // The space after "two" hangs past the edge instead of pushing "two" down.
        WrapCase{"SpacesHang", "one two   three", "one two", {"one two", "three"}},
        WrapCase{"LineFeeds", "one\n\ntwo", "one two three", {"one", "", "two"}},
        WrapCase{"NoBreakSpace", "Qui est l\u00e0\u00a0?", "Qui est l\u00e0", {"Qui est", "l\u00e0\u00a0?"}},
        // Digits are all equally wide, so the cuts fall after every fourth.
        WrapCase{"WordLongerThanTheLine", "1 0000000000 2", "0000", {"1", "0000", "0000", "00 2"}},
        WrapCase{"BetweenKana", "あいうえお", "あいう", {"あいう", "えお"}},
        WrapCase{"NoLineStartsWithAFullStop", "あいう。えお", "あいう", {"あい", "う。え", "お"}},
        WrapCase{"NoLineStartsWithASmallKana", "あいうっえ", "あいう", {"あい", "うっえ"}},
        WrapCase{"NoLineStartsWithAProlongedSoundMark", "アイウーエ", "アイウ", {"アイ", "ウーエ"}},
        WrapCase{"NoLineEndsWithAnOpeningBracket", "あいう「えお」", "あいうえ", {"あいう", "「えお」"}},
        WrapCase{"NoLineStartsWithAClosingBracket", "あいうえ」お", "あいうえ", {"あいう", "え」お"}},
        WrapCase{"ChineseCommaStaysWithItsCharacter", "一二三，四五", "一二三", {"一二", "三，四", "五"}},
        WrapCase{"LatinWordInsideJapaneseStaysWhole", "漢字ABC漢字", "漢字", {"漢字", "ABC", "漢字"}},
        WrapCase{"CharacterWiderThanTheLine", "漢", "", {"漢"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(TextTest, AWordTooLongOrTooTallDoesNotFit) {
  EXPECT_TRUE(Wrap("one two three", Width("one two")).fits);
  // The word is cut to stay inside the width, and that alone makes the result not fit, even with
  // height to spare.
  EXPECT_FALSE(Wrap("1 0000000000 2", Width("0000")).fits);
  TextSettings settings;
  settings.fontSize = SIZE;
  settings.width = Width("one two");
  // Room for one line, while the text needs two at this width.
  settings.height = static_cast<float>(DefaultFont().Metrics(SIZE).lineSkip);
  EXPECT_FALSE(LayOutText(DefaultFont(), Chain(), PlainText("one two three"), settings).fits);
}

TEST_F(TextTest, RunsCountEveryCharacterOfTheText) {
  // Line feeds and hanging spaces are counted too, so a reveal of the first N
  // characters means the same N as the text's own characters.
  const TextLayout layout = Wrap("ab cd\nef", Width("ab"));
  // Stops the test here if the lines differ, as the checks on the last run below make sense only
  // for this split.
  ASSERT_EQ(Lines(layout), (Strings{"ab", "cd", "ef"}));
  // Two letters, a space, two letters, a line feed and two letters make 8. The last line therefore
  // starts at index 6, counted from zero.
  EXPECT_EQ(layout.characterCount, 8);
  EXPECT_EQ(layout.runs.back().firstCharacter, 6);
  EXPECT_EQ(layout.runs.back().characterCount, 2);
}

TEST_F(TextTest, PreferredWidthIsTheWidestLineWithoutItsTrailingSpaces) {
  Font& font = DefaultFont();
  // The middle line is the widest, and its two trailing spaces must not add to it.
  EXPECT_FLOAT_EQ(PreferredWidth(font, Chain(), PlainText("ab\nabcd  \nabc"), SIZE), Width("abcd"));
  // The size in the mark replaces the size passed in, so the text is set at 40 instead of 20.
  EXPECT_GT(PreferredWidth(font, Chain(), ParseRichText("<size=40>abcd</size>"), SIZE), Width("abcd"));
  // Slightly less than twice is accepted, as glyph widths need not double exactly with the size.
  EXPECT_GT(PreferredWidth(font, Chain(), PlainText("abcd"), 2 * SIZE), 1.9f * Width("abcd"));
  EXPECT_FLOAT_EQ(PreferredWidth(font, Chain(), PlainText(""), SIZE), 0.0f);
}

TEST_F(TextTest, ALineSizedToItsRoundedPreferredWidthStaysOneLine) {
  // The speech typewriter sizes its label so, then reveals the text letter by letter.
  for (const char* text : {"Where are you going, Jonas?", "Wohin gehst du, Jonas?", "どこへ行くの、ヨナス？",
                           "Куда ты идёшь, Йонас?", "你要去哪里，约纳斯？"}) {
    // Rounding to nearest can take away up to half a pixel: a width of 123.4 would become 123. The
    // layout has to tolerate that much, or the last word would drop to a second line.
    const float width = std::nearbyint(Width(text));
    EXPECT_EQ(Wrap(text, width).lineCount, 1) << text;
  }
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
  TextSettings settings;
  settings.bestFit = true;
  settings.bestFitMinSize = 10;
  settings.bestFitMaxSize = 60;
  // The box holds the phrase once per line at size 30, three lines high, and the text is the
  // phrase three times. Size 30 therefore fits by construction, and best fit must find at least
  // that.
  settings.width = Width("one two three", 30);
  settings.height = 3.0f * static_cast<float>(DefaultFont().Metrics(30).lineSkip);
  const StyledText text = PlainText("one two three one two three one two three");
  const TextLayout fitted = LayOutText(DefaultFont(), Chain(), text, settings);
  EXPECT_TRUE(fitted.fits);
  EXPECT_GE(fitted.fontSize, 30);
  EXPECT_LT(fitted.fontSize, 60);
  // One size larger, with best fit off, must fail in the same box. This shows that the size found
  // is the largest and not merely one that fits.
  TextSettings larger = settings;
  larger.bestFit = false;
  larger.fontSize = fitted.fontSize + 1;
  EXPECT_FALSE(LayOutText(DefaultFont(), Chain(), text, larger).fits);
}

TEST_F(TextTest, BestFitKeepsTheLargestSizeWhenItFitsAndTheSmallestWhenNothingDoes) {
  TextSettings settings;
  settings.bestFit = true;
  settings.bestFitMinSize = 12;
  settings.bestFitMaxSize = 40;
  settings.fontSize = 40;
  settings.width = 2000.0f;
  settings.height = 200.0f;
  EXPECT_EQ(LayOutText(DefaultFont(), Chain(), PlainText("short"), settings).fontSize, 40);
  settings.width = 20.0f;
  settings.height = 10.0f;
  // When even the smallest size is too large, the layout is still made at that size and reports
  // that it does not fit.
  const TextLayout squeezed = LayOutText(DefaultFont(), Chain(), PlainText("far too long for this box"), settings);
  EXPECT_EQ(squeezed.fontSize, 12);
  EXPECT_FALSE(squeezed.fits);
}

TEST_F(TextTest, AScaledLanguageIsSetAtItsSizesTimesTheScale) {
  // Marks scale with the label, so a larger word stays as much larger.
  Font& font = DefaultFont();
  const StyledText scaledText = ParseRichText("Jonas, <size=15>where</size> are you going? 骨 42");
  const StyledText doubledText = ParseRichText("Jonas, <size=30>where</size> are you going? 骨 42");
  TextSettings scaled;
  scaled.fontSize = SIZE;
  scaled.sizeScale = 2.0f;
  // The box is measured at the doubled size because the scale applies to font sizes only and
  // leaves the width and height as given.
  scaled.width = Width("Jonas, where are", 2 * SIZE);
  scaled.height = 1000.0f;
  // The same box without a scale, with the sizes doubled by hand: 20 becomes 40 for the label, and
  // the mark's 15 becomes 30.
  TextSettings doubled = scaled;
  doubled.fontSize = 2 * SIZE;
  doubled.sizeScale = 1.0f;
  const TextLayout a = LayOutText(font, Chain(), scaledText, scaled);
  const TextLayout b = LayOutText(font, Chain(), doubledText, doubled);
  EXPECT_EQ(a.fontSize, 2 * SIZE);
  EXPECT_EQ(a.lineStarts, b.lineStarts);
  // With a single line, equal line starts would prove little, so the text has to wrap.
  EXPECT_GT(a.lineCount, 1);
  EXPECT_FLOAT_EQ(a.width, b.width);
  EXPECT_FLOAT_EQ(a.height, b.height);
  ASSERT_EQ(a.runs.size(), b.runs.size());
  for (std::size_t i = 0; i < a.runs.size(); ++i) EXPECT_EQ(a.runs[i].size, b.runs[i].size) << a.runs[i].utf8;
  EXPECT_FLOAT_EQ(PreferredWidth(font, Chain(), scaledText, SIZE, 2.0f), PreferredWidth(font, Chain(), doubledText, 2 * SIZE));
}

TEST_F(TextTest, BestFitScalesItsLargestSizeButNotItsSmallest) {
  // A label made for 21 to 36, as the localizer sets it in Japanese: largest size halved
  // to 18, smallest kept at 21; drawn twice as large it is again fitted from 21 to 36.
  TextSettings settings;
  settings.bestFit = true;
  settings.fontSize = 18;
  settings.bestFitMinSize = 21;
  // Below the smallest size until it is scaled: 18 times 2 is 36, which gives the range 21 to 36.
  // Comparing the two limits before scaling would turn the range upside down.
  settings.bestFitMaxSize = 18;
  settings.sizeScale = 2.0f;
  settings.width = 2000.0f;
  settings.height = 200.0f;
  const StyledText text = PlainText("設定を保存しました");
  EXPECT_EQ(LayOutText(DefaultFont(), Chain(), text, settings).fontSize, 36);
  // At 36 the text needs two lines in half its width, but the height holds only one and a half, so
  // a smaller size must be chosen.
  settings.width = 0.5f * Width("設定を保存しました", 36);
  settings.height = 1.5f * static_cast<float>(DefaultFont().Metrics(36).lineSkip);
  const TextLayout fitted = LayOutText(DefaultFont(), Chain(), text, settings);
  EXPECT_TRUE(fitted.fits);
  EXPECT_GE(fitted.fontSize, 21);
  EXPECT_LT(fitted.fontSize, 36);
  // Too narrow for any size in the range, so the smallest comes back as 21 and not as 42.
  settings.width = 10.0f;
  EXPECT_EQ(LayOutText(DefaultFont(), Chain(), text, settings).fontSize, 21);
}

struct AlignmentCase {
  TextAlignment alignment;
  /// Where the line's free space goes: 0 all to the right, 1 all to the left.
  float horizontal;
  // The same for the height: 0 puts the line at the top, 1 at the bottom.
  float vertical;
};

void PrintTo(const AlignmentCase& alignment, std::ostream* out) { *out << static_cast<int>(alignment.alignment); }

class AlignmentTest : public TextTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(AlignmentTest, PlacesTheLinesInTheRectangle) {
  TextSettings settings;
  settings.fontSize = SIZE;
  settings.alignment = GetParam().alignment;
  settings.width = 400.0f;
  settings.height = 300.0f;
  const TextLayout layout = LayOutText(DefaultFont(), Chain(), PlainText("word"), settings);
  ASSERT_EQ(layout.runs.size(), 1u);
  const LineMetrics metrics = DefaultFont().Metrics(SIZE);
  // The free space is the box less the word, and the factor says how much of it lies to the left:
  // none, half or all.
  EXPECT_FLOAT_EQ(layout.runs[0].x, (400.0f - Width("word")) * GetParam().horizontal);
  // A baseline lies one ascent below the top of its line, so subtracting the ascent gives the
  // line's top edge to compare.
  EXPECT_FLOAT_EQ(layout.runs[0].baseline - static_cast<float>(metrics.ascent),
                  (300.0f - static_cast<float>(metrics.lineSkip)) * GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignment::UpperLeft, 0.0f, 0.0f},
                                           AlignmentCase{TextAlignment::UpperRight, 1.0f, 0.0f},
                                           AlignmentCase{TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           AlignmentCase{TextAlignment::LowerCenter, 0.5f, 1.0f},
                                           AlignmentCase{TextAlignment::LowerLeft, 0.0f, 1.0f}));

TEST_F(TextTest, EveryCharacterOfTheNineLanguagesHasAGlyph) {
  // A face that lacks a glyph draws a box; the chain must have a face for each.
  const char* samples[] = {"Hello", "Größe ß", "Ça été où", "perché è", "¿Señor? ¡Año!", "ação pão",
                           "Съешь ещё этих мягких булок", "いろはにほへと　カタカナ「」、。ー", "简体中文，标点。“引号”"};
  Font& font = DefaultFont();
  for (const char* sample : samples) {
    for (const char32_t c : PlainText(sample).characters) {
      // The face is chosen per character as layouts need it, then SDL_ttf itself is asked whether
      // that face has the glyph. A wrong choice thus shows up even when another face in the chain
      // would have had it.
      const int face = font.FaceFor(Chain(), c);
      TTF_Font* handle = font.Handle(face, FontStyle::Regular, SIZE);
      ASSERT_NE(handle, nullptr);
      EXPECT_NE(TTF_GlyphIsProvided32(handle, static_cast<Uint32>(c)), 0)
          << "U+" << std::hex << static_cast<std::uint32_t>(c) << " in " << sample;
    }
  }
}

TEST_F(TextTest, ChineseComesBeforeJapaneseOnlyInChinese) {
  Font& font = DefaultFont();
  // Both languages use one code point for this character, so only the order of the chain can
  // decide which face draws it.
  const char32_t shared = U'\u9AA8';  // drawn differently in the two languages
  const int japanese = font.FaceFor(font.Chain("Japanese"), shared);
  const int chinese = font.FaceFor(font.Chain("Chinese"), shared);
  EXPECT_NE(japanese, chinese);
  // A language other than these two gets the Japanese face, and Latin letters get the same face in
  // both chains.
  EXPECT_EQ(font.FaceFor(font.Chain("English"), shared), japanese);
  EXPECT_EQ(font.FaceFor(font.Chain("Chinese"), U'a'), font.FaceFor(font.Chain("Japanese"), U'a'));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

std::size_t OpenFiles() {
  std::size_t count = 0;
  // On Linux this folder has one entry per open descriptor of the process. The descriptor used to
  // read it may be counted too, but equally in both calls, so it drops out of the comparison.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST_F(TextTest, ManySizesKeepFewFilesOpen) {
  // A window dragged larger asks for text at every size on the way.
  Font& font = DefaultFont();
  const std::size_t before = OpenFiles();
  // Twice as many sizes as handles may be open, so older ones must be closed on the way. The
  // checks inside the loop make sure that measuring keeps working while that happens.
  for (int size = 8; size < 8 + 2 * static_cast<int>(Font::MAXIMUM_HANDLES); ++size) {
    EXPECT_GT(font.Measure(0, FontStyle::Regular, size, "Jonas"), 0);
    EXPECT_GT(font.Metrics(size).lineSkip, 0);
  }
  EXPECT_LE(OpenFiles(), before + Font::MAXIMUM_HANDLES);
}

}  // namespace
}  // namespace engine::testing

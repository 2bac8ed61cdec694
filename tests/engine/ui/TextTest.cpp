// The text label as a component: reveal, typing against the whole text's line breaks,
// drawing a text as it is typed, caching by language, languages drawn larger, best fit
// and the preferred width in canvas units.
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/text/Utf8.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class LabelTest : public UiTest {
 protected:
  LabelTest() {
    auto roots = engine.GetResources().Roots();
    roots.insert(roots.begin(), TextTestData());
    engine.GetResources().SetRoots(roots);
  }

  Text& Label(const std::string& text, Vector2 size, int fontSize = 60) {
    Text& label = Element(MakeCanvas(), "Label", {}, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    return label;
  }

  /// A label as wide as `widthOf` is on one line.
  Text& LabelAsWideAs(const std::string& widthOf, int fontSize = 60) {
    Text& label = Label(widthOf, {0.0f, 1000.0f}, fontSize);
    label.GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({std::ceil(label.PreferredWidth()), 1000.0f});
    return label;
  }

  /// The line each character of the layout is drawn on, from the top (-1 for one not
  /// drawn, such as a line feed).
  static std::vector<int> LineOfEachCharacter(const TextLayout& layout) {
    std::vector<float> baselines;
    for (const TextRun& run : layout.runs) baselines.push_back(run.baseline);
    std::sort(baselines.begin(), baselines.end());
    baselines.erase(std::unique(baselines.begin(), baselines.end()), baselines.end());
    std::vector<int> lines(static_cast<std::size_t>(layout.characterCount), -1);
    for (const TextRun& run : layout.runs) {
      const auto line = static_cast<int>(std::lower_bound(baselines.begin(), baselines.end(), run.baseline) - baselines.begin());
      for (int i = run.firstCharacter; i < run.firstCharacter + run.characterCount; ++i) lines[static_cast<std::size_t>(i)] = line;
    }
    return lines;
  }

  /// Draws `label` as a typewriter types it in: one more character each frame, from the
  /// first up to `count`.
  void TypeIn(Text& label, int count) {
    for (int shown = 1; shown <= count; ++shown) {
      label.SetMaxVisibleCharacters(shown);
      engine.GetRenderer().DrawFrame(engine.GetUi());
    }
  }

  /// Pixels that differ at all between two frames of the same size.
  static int DifferingPixels(const SDL_Surface& a, const SDL_Surface& b) {
    int differing = 0;
    for (int y = 0; y < a.h; ++y) {
      for (int x = 0; x < a.w; ++x) differing += Pixel(a, x, y) != Pixel(b, x, y);
    }
    return differing;
  }

  /// Bright pixels in the whole frame.
  static int Ink(const SDL_Surface& frame) {
    int ink = 0;
    for (int y = 0; y < frame.h; ++y) {
      for (int x = 0; x < frame.w; ++x) ink += (Pixel(frame, x, y) & 0xFF) > 0x80;
    }
    return ink;
  }

  /// Bright pixels in a rectangle of the label's layout (units from its top-left).
  int Ink(const SDL_Surface& frame, const Text& label, Rect area) {
    const UiFrame place = FrameOf(label.GetGameObject());
    const Vector2 a = place.toPixels.Apply({place.rect.x + area.x, place.rect.y + place.rect.height - area.y});
    const Vector2 b = place.toPixels.Apply({place.rect.x + area.x + area.width, place.rect.y + place.rect.height - area.y - area.height});
    int ink = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) ink += (Pixel(frame, x, y) & 0xFF) > 0x80;
    }
    return ink;
  }
};

TEST_F(LabelTest, RevealingCharactersKeepsEachWordOnItsFinalLine) {
  Text& label = Label("aaaa bbbb", {0.0f, 400.0f});
  const float lineWidth = std::ceil(label.PreferredWidth() * 0.75f);
  label.GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({lineWidth, 400.0f});
  const TextLayout& layout = label.Layout();
  ASSERT_EQ(layout.lineCount, 2);
  const float lineSkip = layout.height / 2.0f;
  const Rect firstLineEnd{lineWidth * 0.6f, 0.0f, lineWidth * 0.4f, lineSkip};
  const Rect secondLineStart{0.0f, lineSkip, lineWidth * 0.3f, lineSkip};

  label.SetMaxVisibleCharacters(5);
  SurfacePtr frame = Capture("reveal-5");
  EXPECT_EQ(Ink(*frame, label, firstLineEnd), 0);
  EXPECT_EQ(Ink(*frame, label, secondLineStart), 0);
  // The first "b" appears where it will stay: at the start of the second line.
  label.SetMaxVisibleCharacters(6);
  frame = Capture("reveal-6");
  EXPECT_EQ(Ink(*frame, label, firstLineEnd), 0);
  EXPECT_GT(Ink(*frame, label, secondLineStart), 0);
  label.SetMaxVisibleCharacters(0);
  EXPECT_EQ(Ink(*Capture("reveal-0"), label, {0.0f, 0.0f, lineWidth, 2.0f * lineSkip}), 0);
}

// The first `count` characters of a text whose every "<" starts a mark, with all its
// marks kept: what a typewriter shows after `count` letters, every mark closed.
std::string Typed(std::string_view text, int count) {
  std::string typed;
  bool keep = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      const std::size_t end = text.find('>', i);
      typed += text.substr(i, end + 1 - i);
      i = end;
      continue;
    }
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) keep = count-- > 0;
    if (keep) typed += text[i];
  }
  return typed;
}

struct TypingCase {
  const char* name;
  const char* text;
  /// The line is as wide as this text.
  const char* widthOf;
};

void PrintTo(const TypingCase& typing, std::ostream* out) { *out << typing.name; }

class TypingTest : public LabelTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, EveryLetterTypedSitsOnTheLineTheWholeTextGivesIt) {
  const TypingCase& typing = GetParam();
  Text& label = LabelAsWideAs(typing.widthOf);
  Text& unguided = LabelAsWideAs(typing.widthOf);
  label.SetText(typing.text);
  const std::vector<int> whole = LineOfEachCharacter(label.Layout());
  const int fontSize = label.Layout().fontSize;
  label.SetLineBreakReference(typing.text);
  int jumps = 0;
  for (int count = 0; count <= static_cast<int>(whole.size()); ++count) {
    const std::string typed = Typed(typing.text, count);
    label.SetText(typed);
    unguided.SetText(typed);
    const std::vector<int> lines = LineOfEachCharacter(label.Layout());
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(count)) << typed;
    EXPECT_EQ(label.Layout().fontSize, fontSize) << typed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] >= 0) {
        EXPECT_EQ(lines[i], whole[i]) << typed;
      }
    }
    const std::vector<int> own = LineOfEachCharacter(unguided.Layout());
    jumps += !std::equal(own.begin(), own.end(), whole.begin());
  }
  // Laid out on their own, some of the starts put a letter on another line.
  EXPECT_GT(jumps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingTest,
    ::testing::Values(
        TypingCase{"LatinAtSpaces", "Jonas? You’re still awake. It’s late, come to bed.", "Jonas? You’re still awa"},
        TypingCase{"LineFeeds", "Where are you going?\n\nIt’s late, Jonas.", "Where are you go"},
        // "の" fits at the end of the first line until "。", which may not start a line, comes.
        TypingCase{"JapaneseKinsoku", "ジョナス？まだ起きてるの。もう遅いから、寝なさい。", "ジョナス？まだ起きてるの"},
        TypingCase{"RichText",
                   "<b>Wife:</b> Jonas? You’re <color=#d6453a>still</color> awake. <i>It’s late, <size=80>come</size> to bed.</i>",
                   "Wife: Jonas? You’re sti"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

constexpr const char* TYPED_TEXT = "Where are you going? It’s late, Jonas.";
constexpr const char* TYPED_FIRST_LINE = "Where are you going?";
// 20 pixels high in the frame.
constexpr int TYPED_FONT_SIZE = 120;

struct ShownCase {
  const char* name;
  /// The start of `TYPED_TEXT` shown.
  const char* shown;
  /// Every word shown is whole: what is shown is drawn as wide as the font measures it.
  bool wordsWhole;
};

void PrintTo(const ShownCase& shown, std::ostream* out) { *out << shown.name; }

class TypedLabelTest : public LabelTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(TypedLabelTest, TypingUpToACountDrawsWhatThatCountDrawnAtOnceDraws) {
  const ShownCase& shown = GetParam();
  const int count = static_cast<int>(utf8::Decode(shown.shown).size());
  Text& typed = LabelAsWideAs(TYPED_FIRST_LINE, TYPED_FONT_SIZE);
  typed.SetText(TYPED_TEXT);
  ASSERT_EQ(typed.Layout().lineStarts, (std::vector<int>{0, 21}));
  TypeIn(typed, count);
  const SurfacePtr typedFrame = Capture(std::string("typed-") + shown.name);
  EXPECT_GT(Ink(*typedFrame), 0);
  typed.GetGameObject().SetActive(false);

  Text& atOnce = LabelAsWideAs(TYPED_FIRST_LINE, TYPED_FONT_SIZE);
  atOnce.SetText(TYPED_TEXT);
  atOnce.SetMaxVisibleCharacters(count);
  EXPECT_EQ(DifferingPixels(*typedFrame, *Capture(std::string("typed-at-once-") + shown.name)), 0);
  atOnce.GetGameObject().SetActive(false);

  if (shown.wordsWhole) {
    // The whole words shown look as they do when they are all the text there is.
    Text& words = LabelAsWideAs(TYPED_FIRST_LINE, TYPED_FONT_SIZE);
    words.SetLineBreakReference(TYPED_TEXT);
    words.SetText(shown.shown);
    EXPECT_EQ(DifferingPixels(*typedFrame, *Capture(std::string("typed-words-") + shown.name)), 0);
  }
}

// At this size, "Where are you" and " going?" measured apart come out a pixel narrower
// than measured together, which cuts into the "?".
INSTANTIATE_TEST_SUITE_P(
    Counts, TypedLabelTest,
    ::testing::Values(ShownCase{"InTheFirstWord", "Whe", false}, ShownCase{"AtTheEndOfAWord", "Where", true},
                      ShownCase{"RightAfterASpace", "Where ", true}, ShownCase{"InALaterWord", "Where ar", false},
                      ShownCase{"AtTheEndOfTheLine", "Where are you going?", true},
                      ShownCase{"PartlyIntoTheSecondLine", "Where are you going? I", false},
                      ShownCase{"AtAWordEndOnTheSecondLine", "Where are you going? It’s", true},
                      ShownCase{"InALaterWordOnTheSecondLine", "Where are you going? It’s la", false}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

struct ChangeCase {
  const char* name;
  void (*change)(Text& label);
};

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

class TypingChangeTest : public LabelTest, public ::testing::WithParamInterface<ChangeCase> {};

// What was kept for drawing the text typed so far is not kept past a change.
TEST_P(TypingChangeTest, ALabelChangedWhileTypedDrawsLikeOneMadeThatWay) {
  const ChangeCase& change = GetParam();
  // In the third word, so that the width of the first two is kept.
  const int count = static_cast<int>(std::string_view("Where are yo").size());
  Text& typed = LabelAsWideAs(TYPED_FIRST_LINE, TYPED_FONT_SIZE);
  typed.SetText(TYPED_TEXT);
  TypeIn(typed, count);
  change.change(typed);
  const SurfacePtr typedFrame = Capture(std::string("typed-changed-") + change.name);
  EXPECT_GT(Ink(*typedFrame), 0);
  typed.GetGameObject().SetActive(false);

  Text& made = LabelAsWideAs(TYPED_FIRST_LINE, TYPED_FONT_SIZE);
  made.SetText(TYPED_TEXT);
  change.change(made);
  made.SetMaxVisibleCharacters(count);
  EXPECT_EQ(DifferingPixels(*typedFrame, *Capture(std::string("made-changed-") + change.name)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TypingChangeTest,
    ::testing::Values(ChangeCase{"Text", [](Text& label) { label.SetText("Mmm, how many more mornings? It’s late."); }},
                      ChangeCase{"FontSize", [](Text& label) { label.SetFontSize(TYPED_FONT_SIZE * 3 / 2); }},
                      // Drawn at another pixel size in the same layout.
                      ChangeCase{"Scale", [](Text& label) { label.GetGameObject().GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f}); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(LabelTest, ATextThatIsNotTheStartOfTheReferenceIsLaidOutOnItsOwn) {
  Text& label = LabelAsWideAs("aaaa bb");
  Text& plain = LabelAsWideAs("aaaa bb");
  label.SetLineBreakReference("aaaa bbbb");
  for (const char* text : {"aaaa bx", "cccc dd", "aaaa bbbb and more"}) {
    label.SetText(text);
    plain.SetText(text);
    EXPECT_EQ(label.Layout().lineStarts, plain.Layout().lineStarts) << text;
  }
  // "aaaa b" followed the reference: "b" went to the second line with "bbbb".
  label.SetText("aaaa b");
  EXPECT_EQ(label.Layout().lineStarts, (std::vector<int>{0, 5}));
  label.SetLineBreakReference({});
  EXPECT_EQ(label.Layout().lineStarts, (std::vector<int>{0}));
}

TEST_F(LabelTest, TheReferenceIsLaidOutAgainInANewRectangleOrLanguage) {
  Text& label = LabelAsWideAs("aaaa bb");
  label.SetFont("TwiceInJapanese");
  label.SetLineBreakReference("aaaa bbbb");
  label.SetText("aaaa b");
  ASSERT_EQ(label.Layout().lineCount, 2);
  label.GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({1800.0f, 1000.0f});
  EXPECT_EQ(label.Layout().lineCount, 1);
  EXPECT_EQ(label.Layout().fontSize, 60);
  engine.GetUi().Fonts().SetLanguage("Japanese");
  EXPECT_EQ(label.Layout().fontSize, 120);
}

TEST_F(LabelTest, AChangeOfLanguageSetsTheTextAgainInTheLanguagesFaces) {
  Text& label = Label("\u9AA8", {400.0f, 200.0f});
  const int japanese = label.Layout().runs.at(0).face;
  engine.GetUi().Fonts().SetLanguage("Chinese");
  EXPECT_NE(label.Layout().runs.at(0).face, japanese);
}

TEST_F(LabelTest, ALanguageTheFontDrawsTwiceAsLargeMeasuresAndDrawsLikeTwiceTheSize) {
  // Latin letters and digits in a Japanese line are drawn twice as large too.
  const std::string text = "どこへ行くの、Jonas？ 42";
  Text& label = Label(text, {1800.0f, 400.0f}, 20);
  label.SetFont("TwiceInJapanese");
  engine.GetUi().Fonts().SetLanguage("English");
  label.SetFontSize(40);
  const TextLayout english40 = label.Layout();
  const float preferred40 = label.PreferredWidth();
  const int ink40 = Ink(*Capture("english-40"));
  label.SetFontSize(20);
  const float width20 = label.Layout().width;

  engine.GetUi().Fonts().SetLanguage("Japanese");
  const TextLayout& japanese20 = label.Layout();
  EXPECT_EQ(japanese20.fontSize, 40);
  EXPECT_FLOAT_EQ(japanese20.width, english40.width);
  EXPECT_FLOAT_EQ(japanese20.height, english40.height);
  ASSERT_EQ(japanese20.runs.size(), english40.runs.size());
  for (std::size_t i = 0; i < english40.runs.size(); ++i) {
    EXPECT_EQ(japanese20.runs[i].size, 40);
    // This font also draws Japanese 16 units higher.
    EXPECT_FLOAT_EQ(japanese20.runs[i].baseline, english40.runs[i].baseline - 16.0f);
  }
  EXPECT_FLOAT_EQ(label.PreferredWidth(), preferred40);
  EXPECT_EQ(Ink(*Capture("japanese-20")), ink40);

  // Back in English the label is laid out again at its own size.
  engine.GetUi().Fonts().SetLanguage("English");
  EXPECT_EQ(label.Layout().fontSize, 20);
  EXPECT_FLOAT_EQ(label.Layout().width, width20);
  EXPECT_LT(label.PreferredWidth(), 0.6f * preferred40);
}

TEST_F(LabelTest, CountsTheCharactersShownWithOrWithoutRichText) {
  Text& label = Label("<b>ab</b>c", {400.0f, 200.0f});
  EXPECT_EQ(label.CharacterCount(), 3);
  label.SetSupportsRichText(false);
  EXPECT_EQ(label.CharacterCount(), 10);
}

TEST_F(LabelTest, BestFitShrinksBelowTheLocalizersSizeOnlyWhenItMust) {
  Text& label = Label("Continue", {600.0f, 60.0f}, 40);
  label.SetBestFit(true);
  label.SetBestFitMaxSize(40);
  EXPECT_EQ(label.Layout().fontSize, 40);
  label.SetText("Continue the story where it was left off");
  EXPECT_LT(label.Layout().fontSize, 40);
  EXPECT_TRUE(label.Layout().fits);
  // The rectangle growing lets it grow back.
  label.GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({1800.0f, 60.0f});
  EXPECT_EQ(label.Layout().fontSize, 40);
}

TEST_F(LabelTest, PreferredWidthIsInCanvasUnitsWhateverTheFrameSize) {
  const float small = Label("Where are you going?", {100.0f, 100.0f}).PreferredWidth();
  Engine large(EngineConfig{std::filesystem::temp_directory_path(), {LUMENHOLD_CONTENT_DIR}},
               std::make_unique<HeadlessPlatform>(1.0 / 60.0, 1920, 1080));
  GameObject& canvas = large.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  Text& label = large.CreateGameObject("Label", &canvas).AddComponent<Text>();
  label.SetText("Where are you going?");
  label.SetFontSize(60);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), small);
  EXPECT_GT(small, 400.0f);
}

}  // namespace
}  // namespace engine::testing

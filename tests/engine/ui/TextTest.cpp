// The text label as a component: reveal, caching by language, best fit and the
// preferred width in canvas units.
#include "engine/ui/Text.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class LabelTest : public UiTest {
 protected:
  Text& Label(const std::string& text, Vector2 size, int fontSize = 60) {
    Text& label = Element(MakeCanvas(), "Label", {}, size).AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    return label;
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

TEST_F(LabelTest, AChangeOfLanguageSetsTheTextAgainInTheLanguagesFaces) {
  Text& label = Label("\u9AA8", {400.0f, 200.0f});
  const int japanese = label.Layout().runs.at(0).face;
  engine.GetUi().Fonts().SetLanguage("Chinese");
  EXPECT_NE(label.Layout().runs.at(0).face, japanese);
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

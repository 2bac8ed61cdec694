/*
 * Checks what a localizer does to the label on its object: it sets the text of its term and adapts
 * size and position to the language. Labels come from MakeLabel, which activates them once they
 * are set up, and active localizers are listed in the manager, which refreshes them at a language
 * change. A label that is activated later takes on the current language at that moment.
 */
#include "framework/ui/TavrinLocalizer.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/ui/LocalizationFixture.h"

namespace {

using M = TavrinLocalizationManager;

class TavrinLocalizerTest : public LocalizationTest {
 protected:
  // German, Russian and Klingon get no file, so labels in those languages show the English text
  // and the tests see size and position apart from the text.
  TavrinLocalizerTest() {
    WriteTranslations("English", R"({"Game_Title": "Lumenhold", "Game_Back": "Back"})");
    WriteTranslations("Japanese", R"({"Game_Title": "ルーメンホールド"})");
    WriteTranslations("Chinese", R"({"Game_Title": "卢门霍尔德"})");
  }

  static float Y(const engine::Text& label) { return label.GetGameObject().GetTransform().LocalPosition().y; }
};

TEST_F(TavrinLocalizerTest, EachLanguageSetsTheTextSizeAndPositionOfItsLabels) {
  struct Case {
    const char* language;
    const char* text;
    int size;
    float y;
  };
  // Authored at size 40 and vertical position 10.
  const Case cases[] = {
      {"Japanese", "ルーメンホールド", 20, -6.0f}, {"English", "Lumenhold", 40, 10.0f},
      {"Chinese", "卢门霍尔德", 20, -6.0f},         {"German", "Lumenhold", 40, 10.0f},
      {"Russian", "Lumenhold", 40, 10.0f},
      // A language the font table does not know keeps the authored size and position.
      {"Klingon", "Lumenhold", 40, 10.0f},
  };
  engine::Text& label = MakeLabel("Game_Title");
  for (const Case& c : cases) {
    M::SetCurrentLanguage(c.language);
    EXPECT_EQ(label.GetText(), c.text) << c.language;
    EXPECT_EQ(label.FontSize(), c.size) << c.language;
    EXPECT_EQ(label.BestFitMaxSize(), c.size) << c.language;
    EXPECT_FLOAT_EQ(Y(label), c.y) << c.language;
    // A language change also sets the depth to 0, from the authored 3, while the horizontal
    // position stays at 5.
    EXPECT_EQ(label.GetGameObject().GetTransform().LocalPosition(), (engine::Vector3{5.0f, c.y, 0.0f})) << c.language;
  }
}

TEST_F(TavrinLocalizerTest, AnOddSizeIsTruncatedWhenHalved) {
  M::SetCurrentLanguage("Japanese");
  // Half of 41 is 20.5, which becomes 20. The language is already set here, so the label adapts
  // when MakeLabel activates it.
  EXPECT_EQ(MakeLabel("Game_Title", 41).FontSize(), 20);
}

TEST_F(TavrinLocalizerTest, ALabelWithoutATermKeepsItsAuthoredTextAndSize) {
  M::SetCurrentLanguage("Japanese");
  engine::Text& label = MakeLabel("");
  EXPECT_EQ(label.GetText(), "authored");
  EXPECT_EQ(label.FontSize(), 40);
  EXPECT_FLOAT_EQ(Y(label), 10.0f);
}

TEST_F(TavrinLocalizerTest, BeforeAnyLanguageOnlyTheTextIsSet) {
  engine::Text& label = MakeLabel("Game_Back", 40, 10.0f);
  // No table has been loaded yet, so the text is the key itself, and the position keeps even its
  // authored depth of 3.
  EXPECT_EQ(label.GetText(), "Game_Back");
  EXPECT_EQ(label.GetGameObject().GetTransform().LocalPosition(), (engine::Vector3{5.0f, 10.0f, 3.0f}));
}

TEST_F(TavrinLocalizerTest, OnlyActiveLabelsAreRefreshedAndAnInactiveOneCatchesUpWhenShown) {
  M::SetCurrentLanguage("English");
  engine::Text& first = MakeLabel("Game_Title");
  engine::Text& second = MakeLabel("Game_Back");
  ASSERT_EQ(M::ActiveLocalizers().size(), 2u);
  EXPECT_EQ(M::ActiveLocalizers()[0].Get(), first.GetComponent<TavrinLocalizer>());

  second.GetGameObject().SetActive(false);
  EXPECT_EQ(M::ActiveLocalizers().size(), 1u);
  M::SetCurrentLanguage("Japanese");
  EXPECT_EQ(first.GetText(), "ルーメンホールド");
  // The inactive label missed the change to Japanese and keeps its English size until it is shown
  // again.
  EXPECT_EQ(second.FontSize(), 40);

  second.GetGameObject().SetActive(true);
  EXPECT_EQ(second.FontSize(), 20);
  // Japanese has no text for this key, so the text is the English one while the size follows
  // Japanese.
  EXPECT_EQ(second.GetText(), "Back");
  // Activation adds the localizer at the end of the list, so one that was hidden and shown again
  // comes last.
  EXPECT_EQ(M::ActiveLocalizers().back().Get(), second.GetComponent<TavrinLocalizer>());

  engine.DestroyImmediate(first.GetGameObject());
  EXPECT_EQ(M::ActiveLocalizers().size(), 1u);
}

TEST_F(TavrinLocalizerTest, ChangingTheTermOfAnActiveLabelShowsAfterUpdateLabel) {
  M::SetCurrentLanguage("English");
  engine::Text& label = MakeLabel("Game_Title");
  auto* localizer = label.GetComponent<TavrinLocalizer>();
  localizer->Term = "Game_Back";
  // Term is a plain field, so assigning it does not touch the label until this call.
  localizer->UpdateLabel();
  EXPECT_EQ(label.GetText(), "Back");
}

TEST_F(TavrinLocalizerTest, AnObjectWithoutALabelIsReported) {
  engine::GameObject& object = engine.CreateGameObject("Bare");
  // The object is already active, so the localizer starts, and reports the missing label, as soon
  // as it is added.
  object.AddComponent<TavrinLocalizer>().Term = "Game_Title";
  EXPECT_TRUE(log.Contains("][Error]: TavrinLocalizer: Bare has no text label to localize!"));
  // It is still an active localizer, and a language change passes it by.
  M::SetCurrentLanguage("English");
  EXPECT_EQ(M::ActiveLocalizers().size(), 1u);
}

}  // namespace

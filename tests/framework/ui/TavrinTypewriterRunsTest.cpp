#include "framework/ui/TavrinTypewriterRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RunCase {
  const char* text;
  bool rich;
  std::vector<TextEffect> runs;
  int letters;
};

TEST(TavrinTypewriterRuns, CutsTextsIntoRunsAndCountsTheirLetters) {
  const RunCase cases[] = {
      {"abc<b>defgh</b>i", true, {{"", "", "abc"}, {"<b>", "</b>", "defgh"}, {"", "", "i"}}, 9},
      // The same text on a label without rich text: the tags are letters too.
      {"abc<b>defgh</b>i", false, {{"", "", "abc<b>defgh</b>i"}}, 16},
      // Content shorter than its tag.
      {"<color=#ff0000>a</color>", true, {{"<color=#ff0000>", "</color>", "a"}}, 1},
      {"<b>Wife:</b> It’s late.", true, {{"<b>", "</b>", "Wife:"}, {"", "", " It’s late."}}, 16},
      {"<b>妻:</b> ジョナス？", true, {{"<b>", "</b>", "妻:"}, {"", "", " ジョナス？"}}, 8},
      // Tags inside a run are not read: they count as letters of its content.
      {"<color=#ff0000><b>Hi</b></color>!", true, {{"<color=#ff0000>", "</color>", "<b>Hi</b>"}, {"", "", "!"}}, 10},
      // A tag closes at "</" and its first letter: "<b>" ends at "</big>".
      {"<b>a</big>c", true, {{"<b>", "</big>", "a"}, {"", "", "c"}}, 2},
      {"<i></i>x", true, {{"<i>", "</i>", ""}, {"", "", "x"}}, 1},
      // Markup that does not close.
      {"a<b", true, {{"", "", "a"}, {"", "", "<b"}}, 3},
      {"<i>open", true, {{"<i>", "", "open"}}, 4},
      {"<b>x</b", true, {{"<b>", "</b", "x"}}, 1},
      // A letter outside the basic plane counts two UTF-16 units.
      {"a\xF0\x9F\x98\x80" "b", true, {{"", "", "a\xF0\x9F\x98\x80" "b"}}, 4},
      {"", true, {}, 0},
      {"", false, {}, 0},
  };
  for (const RunCase& c : cases) {
    TavrinTypewriterRuns runs;
    if (c.rich) {
      runs.ProcessRichText(c.text);
    } else {
      runs.ProcessNormalText(c.text);
    }
    EXPECT_EQ(runs.Effects(), c.runs) << c.text;
    EXPECT_EQ(runs.TextLength(), c.letters) << c.text;
    // Every letter shown is the whole text again.
    EXPECT_EQ(runs.Compose(c.letters), c.text) << c.text;
  }
}

struct ComposeCase {
  const char* text;
  int letters;
  const char* shown;
};

TEST(TavrinTypewriterRuns, ShowsEveryPartialRunInsideItsTags) {
  const ComposeCase cases[] = {
      {"abc<b>defgh</b>i", 0, ""},
      {"abc<b>defgh</b>i", 2, "ab"},
      // The run being written starts with no letters, its tags already around them.
      {"abc<b>defgh</b>i", 3, "abc<b></b>"},
      {"abc<b>defgh</b>i", 5, "abc<b>de</b>"},
      {"abc<b>defgh</b>i", 8, "abc<b>defgh</b>"},
      {"abc<b>defgh</b>i", 9, "abc<b>defgh</b>i"},
      {"abc<b>defgh</b>i", 40, "abc<b>defgh</b>i"},
      {"<b>Wife:</b> It’s late.", 9, "<b>Wife:</b> It’"},
      {"<b>妻:</b> ジョナス", 4, "<b>妻:</b> ジ"},
      // Half of a letter outside the basic plane is not shown.
      {"a\xF0\x9F\x98\x80" "b", 2, "a"},
      {"a\xF0\x9F\x98\x80" "b", 3, "a\xF0\x9F\x98\x80"},
  };
  for (const ComposeCase& c : cases) {
    TavrinTypewriterRuns runs;
    runs.ProcessRichText(c.text);
    EXPECT_EQ(runs.Compose(c.letters), c.shown) << c.text << " after " << c.letters;
  }
}

TEST(TavrinTypewriterRuns, MalformedBytesCountAsOneLetterEach) {
  EXPECT_EQ(TavrinTypewriterRuns::Utf16Length("a\xFF\xE3\x81"), 4);
  EXPECT_EQ(TavrinTypewriterRuns::Utf16Prefix("a\xFF" "b", 2), "a\xFF");
}

}  // namespace

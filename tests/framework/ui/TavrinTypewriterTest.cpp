/*
 * Runs a TavrinTypewriter on a real label and checks, frame by frame, which part of a text is
 * visible and when it counts as completed. The fixture builds the scheduler that drives the
 * letters and an inactive label object; Activate then chooses rich or plain text and switches it
 * on. Write starts a text, and Letters lets time pass in letter intervals. The first letter shows
 * at once and another follows per interval, so a text of n letters is complete n + 1 intervals
 * after Write: one showing the last letter and two more.
 */
#include "framework/ui/TavrinTypewriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/FrameworkFixture.h"
#include "framework/core/TavrinScheduler.h"

namespace {

// Nine letters on a rich label (3 + 5 + 1), but 16 on a plain one, where the seven characters of
// the two tags count too.
constexpr const char* RICH = "abc<b>defgh</b>i";

// 8 letters a second on frames of 1/64 s: a letter every 8 frames.
constexpr int FRAMES_PER_LETTER = 8;

class TavrinTypewriterTest : public FrameworkTest {
 protected:
  TavrinTypewriterTest() {
    engine.CreateGameObject("TavrinScheduler").AddComponent<TavrinScheduler>();
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& object = engine.CreateGameObject("Line", &canvas);
    // Inactive while the components are added, so the typewriter does not start before its speed
    // and text are set.
    object.SetActive(false);
    // Wide enough to keep the short test texts on one line; the line break test sets a width of
    // its own.
    object.AddComponent<engine::RectTransform>().SetSizeDelta({1600.0f, 400.0f});
    label = &object.AddComponent<engine::Text>();
    typewriter = &object.AddComponent<TavrinTypewriter>();
    typewriter->LettersPerSecond = 8;
  }

  /// Switches the label on as a scene would, with `text` as the editor's text.
  void Activate(bool richText, std::string text = {}) {
    label->SetSupportsRichText(richText);
    // Set before switching on, because the typewriter writes this text as soon as it becomes
    // active.
    typewriter->Text = std::move(text);
    typewriter->GetGameObject().SetActive(true);
  }

  void Letters(int count) { RunFrames(count * FRAMES_PER_LETTER); }

  // Both components belong to the label's game object; the fixture just points at them.
  engine::Text* label = nullptr;
  TavrinTypewriter* typewriter = nullptr;
};

TEST_F(TavrinTypewriterTest, ARichTextShowsOneLetterMorePerIntervalAlwaysInsideItsTags) {
  Activate(true);
  typewriter->Write(RICH);
  // Starts with what Write shows at once, the "a". The loop then adds a text when it differs from
  // the last one, so the list holds each state once.
  std::vector<std::string> shown{label->GetText()};
  for (int frame = 0; frame < 10 * FRAMES_PER_LETTER; ++frame) {
    engine.RunFrame();
    if (label->GetText() != shown.back()) shown.push_back(label->GetText());
    // The last letter shows after 8 intervals; completion comes two intervals later.
    EXPECT_EQ(typewriter->IsCompleted(), frame + 1 >= 10 * FRAMES_PER_LETTER) << "frame " << frame;
  }
  EXPECT_THAT(shown, testing::ElementsAre("a", "ab", "abc<b></b>", "abc<b>d</b>", "abc<b>de</b>", "abc<b>def</b>",
                                          "abc<b>defg</b>", "abc<b>defgh</b>", RICH));
  // A rich write leaves Text empty, whereas a plain one keeps it. This decides what switching the
  // object on again can show.
  EXPECT_TRUE(typewriter->Text.empty());
}

TEST_F(TavrinTypewriterTest, APlainLabelRevealsTheTagsAsLettersAndKeepsItsText) {
  Activate(false);
  typewriter->Write(RICH);
  Letters(4);
  EXPECT_EQ(label->GetText(), "abc<b");
  EXPECT_EQ(typewriter->Text, RICH);
  // Four intervals have shown five of the 16 letters; with 13 more the count reaches 17, which is
  // the interval of completion.
  Letters(13);
  EXPECT_EQ(label->GetText(), RICH);
  EXPECT_TRUE(typewriter->IsCompleted());
}

TEST_F(TavrinTypewriterTest, CompleteShowsEverythingAtOnceAndOnlyOnce) {
  Activate(true);
  typewriter->Write(RICH);
  Letters(2);
  typewriter->Complete();
  EXPECT_TRUE(typewriter->IsCompleted());
  EXPECT_EQ(label->GetText(), RICH);
  // The letter routine is gone: nothing changes any more, and a second call does nothing.
  label->SetText("changed since");
  // Longer than the ten intervals the whole text needs, so a routine still running would have
  // overwritten the label.
  Letters(12);
  typewriter->Complete();
  EXPECT_EQ(label->GetText(), "changed since");
}

TEST_F(TavrinTypewriterTest, AnEmptyTextShowsNothingAndNeverCompletes) {
  Activate(true);
  typewriter->Write("first line");
  Letters(2);
  typewriter->Write("");
  EXPECT_EQ(label->GetText(), "");
  // Long enough to show that the first line's routine was stopped as well. With no letters the
  // scheduler gets a count that is not positive and refuses the task, so nothing ever marks the
  // text completed.
  Letters(4);
  EXPECT_EQ(label->GetText(), "");
  EXPECT_FALSE(typewriter->IsCompleted());
  EXPECT_TRUE(log.Contains("TavrinScheduler: StartRepetitiveTaskWithCounter: Counter must have positive value!"));
}

TEST_F(TavrinTypewriterTest, ANewTextReplacesOneStillBeingWritten) {
  Activate(true);
  typewriter->Write("abcd");
  // "abcd" needs five intervals, so two are left. After these the new line must show 1 + 2
  // letters, "a s"; a routine left over from the first line would add letters or complete it
  // early.
  Letters(3);
  typewriter->Write("a second line");
  EXPECT_EQ(label->GetText(), "a");
  // The first line's routine, two intervals from its end, neither speeds the new line
  // up nor marks it completed.
  Letters(2);
  EXPECT_EQ(label->GetText(), "a s");
  EXPECT_FALSE(typewriter->IsCompleted());
  Letters(12);
  EXPECT_EQ(label->GetText(), "a second line");
  EXPECT_TRUE(typewriter->IsCompleted());
}

TEST_F(TavrinTypewriterTest, SwitchingOffEmptiesTheLabelAndSwitchingOnWritesTheTextAgain) {
  // No Write call here: switching on is what starts the editor's text.
  Activate(false, "Hello");
  EXPECT_EQ(label->GetText(), "H");
  Letters(2);
  typewriter->GetGameObject().SetActive(false);
  EXPECT_EQ(label->GetText(), "");
  // "Hello" would be complete after six intervals, so eight show that switching off has stopped
  // the routine.
  Letters(8);
  EXPECT_EQ(label->GetText(), "");
  EXPECT_FALSE(typewriter->IsCompleted());

  // A plain text starts over from its first letter.
  typewriter->GetGameObject().SetActive(true);
  EXPECT_EQ(label->GetText(), "H");
  Letters(6);
  EXPECT_TRUE(typewriter->IsCompleted());
  EXPECT_EQ(label->GetText(), "Hello");
}

// The rich write has emptied Text, so the second activation finds nothing to write.
TEST_F(TavrinTypewriterTest, AfterARichWriteSwitchingOnAgainShowsNothing) {
  Activate(true, "<i>Hi</i>");
  EXPECT_EQ(label->GetText(), "<i>H</i>");
  typewriter->GetGameObject().SetActive(false);
  typewriter->GetGameObject().SetActive(true);
  Letters(3);
  EXPECT_EQ(label->GetText(), "");
}

TEST_F(TavrinTypewriterTest, WritingSwitchesTheObjectOn) {
  Activate(true);
  typewriter->GetGameObject().SetActive(false);
  typewriter->Write("ok");
  EXPECT_TRUE(typewriter->GetGameObject().IsActiveSelf());
  Letters(3);
  EXPECT_EQ(label->GetText(), "ok");
  EXPECT_TRUE(typewriter->IsCompleted());
}

TEST_F(TavrinTypewriterTest, EachLetterIsTypedOnTheLineTheWholeTextGivesIt) {
  // "still" fits at the end of the first line until its last letter comes.
  label->SetFontSize(60);
  label->SetText("Wife: Jonas? You’re stil");
  // The width just holds the text up to "stil", rounded up so that a fraction does not break it
  // early. Without a reference to the whole text, "still" would start on the first line and jump
  // to the second with its last letter.
  label->GetGameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({std::ceil(label->PreferredWidth()), 400.0f});
  const std::string line = "<b>Wife:</b> Jonas? You’re <color=#d6453a>still</color> awake.";
  label->SetText(line);
  // A copy, as the label's layout changes with each letter shown while this stays the measure for
  // all of them.
  const std::vector<int> whole = label->Layout().lineStarts;
  ASSERT_EQ(whole.size(), 2u);
  Activate(true);
  typewriter->Write(line);
  EXPECT_EQ(label->LineBreakReference(), line);
  while (!typewriter->IsCompleted()) {
    const engine::TextLayout& layout = label->Layout();
    std::vector<int> expected;
    // Keeps the line starts that the visible text has already reached; a second line not begun yet
    // is not expected.
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(expected), [&](int start) { return start < layout.characterCount; });
    ASSERT_EQ(layout.lineStarts, expected) << label->GetText();
    engine.RunFrame();
  }
  EXPECT_EQ(label->GetText(), line);
  // The reference is dropped on completion, and the breaks stay the same because the label now
  // holds the whole text.
  EXPECT_EQ(label->LineBreakReference(), "");
  EXPECT_EQ(label->Layout().lineStarts, whole);
}

// The reference lives as long as a text is being written. Complete ends it, a new Write sets it to
// the new text, and switching off in the middle of a line ends it too.
TEST_F(TavrinTypewriterTest, TheWholeTextsLineBreaksGoWhenTheTextIsCompletedOrDropped) {
  Activate(false);
  typewriter->Write("first line");
  Letters(2);
  typewriter->Complete();
  EXPECT_EQ(label->LineBreakReference(), "");
  typewriter->Write("second line");
  EXPECT_EQ(label->LineBreakReference(), "second line");
  typewriter->GetGameObject().SetActive(false);
  EXPECT_EQ(label->LineBreakReference(), "");
}

}  // namespace

// The speech typewriter: letters on real time, faster while "Talk" is held, one request
// for the next line per press, click or tap once the line is typed, none under the
// pause, and a centred line measured by the text it is about to type.
#include "game/story/LumenholdTypewriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "framework/input/TavrinGestureManager.h"
#include "tests/game/story/SpeechFixture.h"

namespace {

// 10 letters a second: a letter every 5 frames of 1/50 s.
constexpr int FRAMES_PER_LETTER = 5;

// Types lines with a LumenholdTypewriter from a loaded scene and counts how often it asks for the
// next one. Load subscribes the counter, Write starts a line, and the engine's frames both type
// the letters and read the key, mouse and fingers. Tests therefore depend on the order of input,
// Write and frames: the same press means different things before, during and after a line. Letter
// counts are checked at frame numbers well clear of the moment a letter is due.
class LumenholdTypewriterTest : public SpeechTest {
 public:
  LumenholdTypewriter& Load(const char* name = "Canvas/Line") {
    LoadScene("SpeechTypewriter");
    LumenholdTypewriter& typewriter = Find<LumenholdTypewriter>(name);
    // Reset with each load, so tests that load the scene once per row start counting from zero.
    requests = 0;
    typewriter.OnNextActionRequested.Subscribe([this] { ++requests; });
    return typewriter;
  }

  /// The letters the label shows, tags not counted.
  static int Shown(const LumenholdTypewriter& typewriter) { return typewriter.GetComponent<engine::Text>()->CharacterCount(); }

  /// Runs frames until the line is typed out.
  void RunUntilTyped(const LumenholdTypewriter& typewriter) {
    // The limit of 1000 frames is 20 seconds, enough for about 200 letters, so a line that gets
    // stuck fails the check below and does not hang the run.
    for (int frame = 0; frame < 1000 && !typewriter.IsCompleted(); ++frame) engine.RunFrame();
    ASSERT_TRUE(typewriter.IsCompleted());
  }
  void TypeOut(LumenholdTypewriter& typewriter, const std::string& line) {
    typewriter.Write(line);
    RunUntilTyped(typewriter);
  }

  // Runs the engine's frames without InputManager::Update, unlike PressTalk of the base fixture,
  // because the typewriter reads the key itself. Down and up each get a frame, so both are seen.
  void PressTalkOnce() {
    SetKey(engine::Key::Space, true);
    engine.RunFrame();
    SetKey(engine::Key::Space, false);
    engine.RunFrame();
  }
  void ClickOnce() {
    SetMouse(true);
    engine.RunFrame();
    SetMouse(false);
    engine.RunFrame();
  }

  int requests = 0;
};

// At 0.1 s a letter, 12 frames are 0.24 s and show two letters. Another 20 make 0.64 s, past the
// sixth letter at 0.6 s. With the time scale at 0, letters counted on game time would not come at
// all.
TEST_F(LumenholdTypewriterTest, LettersComeOnRealTimeEvenWhileTheGameStandsStill) {
  LumenholdTypewriter& typewriter = Load();
  engine.GetTime().SetTimeScale(0.0);
  typewriter.Write("abcdef");
  EXPECT_EQ(Shown(typewriter), 0);
  RunFrames(2 * FRAMES_PER_LETTER + 2);
  EXPECT_EQ(Shown(typewriter), 2);
  EXPECT_FALSE(typewriter.IsCompleted());
  RunFrames(4 * FRAMES_PER_LETTER);
  EXPECT_EQ(Shown(typewriter), 6);
  EXPECT_TRUE(typewriter.IsCompleted());
}

TEST_F(LumenholdTypewriterTest, HoldingTalkHalvesTheDelayAndTheLineEndsWithoutARequest) {
  LumenholdTypewriter& typewriter = Load();
  // The key goes down a frame before the line is written, so during the line it is held and not
  // newly pressed.
  SetKey(engine::Key::Space, true);
  engine.RunFrame();
  typewriter.Write("abcdefgh");
  // 0.24 s: four letters at 0.05 s each, where unheld there would be two.
  RunFrames(12);
  EXPECT_EQ(Shown(typewriter), 4);
  // Now 0.44 s in all, past the eighth letter at 0.40 s. The key is still down, yet a request
  // takes a new press after the line is typed.
  RunFrames(10);
  EXPECT_TRUE(typewriter.IsCompleted());
  RunFrames(5);
  EXPECT_EQ(requests, 0);
  SetKey(engine::Key::Space, false);
  engine.RunFrame();
  PressTalkOnce();
  EXPECT_EQ(requests, 1);
}

TEST_F(LumenholdTypewriterTest, EachPressOrClickAsksOnceAndOnlyForATypedLine) {
  struct Case {
    const char* name;
    // Called with a reference to the fixture class itself, which is why the fixture's helpers are
    // public: protected ones could not be reached this way from a test's derived class.
    std::function<void(LumenholdTypewriterTest&)> press;
  };
  const std::vector<Case> cases = {
      {"Talk", [](LumenholdTypewriterTest& test) { test.PressTalkOnce(); }},
      {"click", [](LumenholdTypewriterTest& test) { test.ClickOnce(); }},
  };
  for (const Case& c : cases) {
    LumenholdTypewriter& typewriter = Load();
    typewriter.Write("abcdefghij");
    // Two frames are 0.04 s, before the first letter is due, so this press falls well inside the
    // typing and must neither finish the line nor be remembered.
    c.press(*this);
    EXPECT_EQ(requests, 0) << c.name << " while typing completes nothing";
    EXPECT_FALSE(typewriter.IsCompleted()) << c.name;
    TypeOut(typewriter, "abc");
    c.press(*this);
    // Idle frames show that one press does not go on asking. The next press asks again although no
    // new line was written.
    RunFrames(5);
    EXPECT_EQ(requests, 1) << c.name;
    c.press(*this);
    EXPECT_EQ(requests, 2) << c.name;
    // Unloaded so that the next row finds a fresh typewriter under the same path, with nothing
    // held over.
    ASSERT_TRUE(engine.Scenes().UnloadScene("SpeechTypewriter"));
  }
}

// The mouse and Talk differ here. A button still down when the line ends counts as a request,
// while a key held since the typing does not, so the total is one and not two.
TEST_F(LumenholdTypewriterTest, AClickHeldThroughTheEndOfALineAsksInTheFrameItIsTyped) {
  LumenholdTypewriter& typewriter = Load();
  typewriter.Write("abc");
  engine.RunFrame();
  SetMouse(true);
  // Talk pressed and held while typing counts only in the frame it goes down.
  SetKey(engine::Key::Space, true);
  while (!typewriter.IsCompleted()) {
    EXPECT_EQ(requests, 0);
    engine.RunFrame();
  }
  // The loop checks the count before each frame and ends once the line is typed, so this frame
  // leaves room for the request to arrive.
  engine.RunFrame();
  EXPECT_EQ(requests, 1);
  // Holding on for ten more frames, and then letting go, must not add a second request.
  RunFrames(10);
  SetMouse(false);
  SetKey(engine::Key::Space, false);
  RunFrames(2);
  EXPECT_EQ(requests, 1);
}

// The counterpart of the held click: what matters is whether the button is down at the end of the
// line, not that it was pressed during it.
TEST_F(LumenholdTypewriterTest, ALineReleasedBeforeItEndsAsksForNothing) {
  LumenholdTypewriter& typewriter = Load();
  typewriter.Write("abc");
  ClickOnce();
  RunUntilTyped(typewriter);
  RunFrames(FRAMES_PER_LETTER * 4);
  EXPECT_EQ(requests, 0);
}

TEST_F(LumenholdTypewriterTest, NothingAsksWhileThePauseIsOpen) {
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  LumenholdTypewriter& typewriter = Load();
  TypeOut(typewriter, "abc");
  TavrinSceneManager::SetActiveChildWindow(TavrinChildWindows::Pause);
  PressTalkOnce();
  ClickOnce();
  // No finger-up event follows in this test, so this finger counts as down from here on, also
  // after the pause has closed.
  TavrinGestureManager::FireOnFingerDownEvent(0, {100.0f, 100.0f});
  RunFrames(3);
  EXPECT_EQ(requests, 0);
  // The finger that closes the pause is still down when the game shows again.
  TavrinSceneManager::SetActiveChildWindow(TavrinChildWindows::None);
  RunFrames(3);
  EXPECT_EQ(requests, 0);
  // A new press asks as usual, which shows that the silence before it came from the old finger and
  // not from a typewriter left blocked by the pause.
  PressTalkOnce();
  EXPECT_EQ(requests, 1);
}

// A finger belongs to the line during which it went down. One left over from walking or from the
// line before must not skip the new line unread, so Write has to forget it.
TEST_F(LumenholdTypewriterTest, OnPhonesOnlyAFingerPutDownDuringTheLineAsks) {
  struct Case {
    const char* name;
    bool downWhileInactive;
    bool downBeforeTheLine;
    bool downDuringTheLine;
    int requests;
  };
  const std::vector<Case> cases = {
      {"a finger on the joystick before the speech", true, false, false, 0},
      {"a finger down during the line before", false, true, false, 0},
      {"a finger down during this line, held", false, false, true, 1},
  };
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  for (const Case& c : cases) {
    LumenholdTypewriter& typewriter = Load();
    if (c.downWhileInactive) {
      // The finger goes down while the typewriter's object is inactive. The test does not activate
      // it again itself, yet the line written next has to be typed out.
      typewriter.GetGameObject().SetActive(false);
      TavrinGestureManager::FireOnFingerDownEvent(0, {100.0f, 100.0f});
      engine.RunFrame();
    }
    typewriter.Write("abcdefghij");
    if (c.downBeforeTheLine) TavrinGestureManager::FireOnFingerDownEvent(0, {100.0f, 100.0f});
    engine.RunFrame();
    // Replaces the first line after one frame, long before it could be typed, so a finger put down
    // earlier belongs to the replaced line.
    typewriter.Write("abc");
    if (c.downDuringTheLine) TavrinGestureManager::FireOnFingerDownEvent(0, {100.0f, 100.0f});
    RunUntilTyped(typewriter);
    RunFrames(3);
    EXPECT_EQ(requests, c.requests) << c.name;
    // Lifted after the count is checked, so the request of the last row comes from the finger
    // being held and not from its release.
    TavrinGestureManager::FireOnFingerUpEvent(0, {100.0f, 100.0f});
    ASSERT_TRUE(engine.Scenes().UnloadScene("SpeechTypewriter"));
  }
}

TEST_F(LumenholdTypewriterTest, ProceedingByItselfAsksAsSoonAsTheLineIsTyped) {
  LumenholdTypewriter& typewriter = Load();
  // No key, click or finger follows, so the request can come from this setting alone, and not
  // before the second letter.
  typewriter.AutomaticallyProceedToNext = true;
  typewriter.Write("ab");
  while (!typewriter.IsCompleted()) {
    EXPECT_EQ(requests, 0);
    engine.RunFrame();
  }
  engine.RunFrame();
  EXPECT_EQ(requests, 1);
}

TEST_F(LumenholdTypewriterTest, ACentredLineIsSizedToTheLineAboutToBeTypedAndNoWiderThanMade) {
  LumenholdTypewriter& typewriter = Load("Canvas/Centred");
  engine::Text& ruler = Find<engine::Text>("Canvas/Ruler");
  const auto& rect = *typewriter.GetComponent<engine::RectTransform>();
  // The ruler is a separate label, so the expected width is measured without touching the one
  // under test. It is rounded to a whole number, which allows the exact comparison below.
  const auto widthOf = [&](const std::string& line) {
    ruler.SetText(line);
    return std::nearbyint(ruler.PreferredWidth());
  };
  // The short line follows a longer one and the longest comes last, so the box has to shrink and
  // grow again with each Write. Tags in two of them must not count as letters to be measured.
  const std::vector<std::string> lines = {
      "<b>Jonas</b> is still awake.",
      "Quiet.",
      "<color=#ff0000>I should have said something, anything at all, and I kept the words to myself.</color>",
  };
  for (const std::string& line : lines) {
    typewriter.Write(line);
    const float expected = std::min(widthOf(line), 800.0f);
    // Guards the comparison that follows: if the ruler measured nothing, two widths of zero would
    // agree and prove nothing.
    EXPECT_GT(expected, 50.0f) << line;
    EXPECT_EQ(rect.GetRect().width, expected) << line;
    EXPECT_EQ(Shown(typewriter), 0) << "measuring shows nothing of " << line;
  }
}

// Typing starts with Write, not with activation. The 20 frames are 0.4 s, longer than the 0.3 s
// that three letters would need, so a line started by mistake would show.
TEST_F(LumenholdTypewriterTest, BecomingActiveShowsNothingOfTheTextItHolds) {
  LumenholdTypewriter& typewriter = Load();
  typewriter.GetGameObject().SetActive(false);
  typewriter.Text = "abc";
  typewriter.GetGameObject().SetActive(true);
  RunFrames(4 * FRAMES_PER_LETTER);
  EXPECT_EQ(Shown(typewriter), 0);
}

}  // namespace

// The speech screen: conversations typed line by line, each waiting for the player, then
// the screen hidden, the event raised and the end step run; darkness fades on scaled
// time; leaving the game cancels all of it.
#include "game/story/SpeechController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/ui/TLoc.h"
#include "framework/ui/TavrinLocalizer.h"
#include "tests/game/story/SpeechFixture.h"

namespace {

const std::vector<std::string> HUSBAND_LINES = {"Speech_Act_1_Husband_1", "Speech_Act_1_Husband_2", "Speech_Act_1_Husband_3"};

// Keeps one journal for events, end steps and continuations, so a single comparison checks both
// what happened and in which order.
class SpeechControllerTest : public SpeechTest {
 protected:
  SpeechControllerTest() {
    // The entry is written while the event is being raised and reads the screen and the input at
    // that moment. "ended, hidden, input on" therefore proves that the screen was hidden and
    // control given back before the subscribers were told.
    completed = SpeechController::OnSpeechControllerActionsCompleted.Subscribe([this] {
      journal.push_back(std::string("ended, ") + (IsShown() ? "shown" : "hidden") + ", input " +
                        (InputManager::IsGameInputEnabled() ? "on" : "off"));
    });
    darkened = SpeechController::OnDarknessChangeCompleted.Subscribe([this] { journal.emplace_back("darkness changed"); });
  }
  // The events belong to the class and not to the loaded screen, and both handlers hold `this`;
  // left subscribed, they would write into a destroyed journal during the next test.
  ~SpeechControllerTest() override {
    SpeechController::OnSpeechControllerActionsCompleted.Unsubscribe(completed);
    SpeechController::OnDarknessChangeCompleted.Unsubscribe(darkened);
  }

  // The entry is captured by copy because the step runs after this call has returned, sometimes
  // many frames later.
  SpeechController::Action Note(std::string entry) {
    return [this, entry] { journal.push_back(entry); };
  }

  static std::vector<std::string> Texts(const std::vector<std::string>& keys) {
    std::vector<std::string> texts;
    for (const std::string& key : keys) texts.push_back(TLoc::Get(key));
    return texts;
  }

  std::vector<std::string> journal;
  engine::EventToken completed = 0;
  engine::EventToken darkened = 0;
};

// A prefix with no numbered keys gives an empty list, which StartConversation accepts as a
// conversation that ends at once.
TEST_F(SpeechControllerTest, TheKeysOfAConversationAreNumberedFromOneWithOrWithoutTheUnderscore) {
  EXPECT_EQ(SpeechController::GetConversationItems("Speech_Act_1_Husband"), HUSBAND_LINES);
  EXPECT_EQ(SpeechController::GetConversationItems("Speech_Act_1_Husband_"), HUSBAND_LINES);
  EXPECT_EQ(SpeechController::GetConversationItems("Speech_Act_2_Beast_Anxiety").size(), 2u);
  EXPECT_TRUE(SpeechController::GetConversationItems("Speech_Nobody").empty());
}

TEST_F(SpeechControllerTest, EachLineWaitsForTheNextRequestAndTheLastEndsHiddenThenTellsThenRunsTheEndStep) {
  SpeechController& speech = LoadSpeech();
  // Input is switched on first, so that finding it off after the start can only be the
  // conversation's doing.
  InputManager::SetIsGameInputEnabled(true);
  speech.StartConversation(false, SpeechController::WHITE, Note("end step"), HUSBAND_LINES);
  EXPECT_TRUE(IsShown());
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  for (const std::string& key : HUSBAND_LINES) {
    ASSERT_TRUE(TypeOut());
    // Twenty more frames without a key show that a typed line does not move on by itself.
    RunFrames(20);
    EXPECT_EQ(Label().GetText(), TLoc::Get(key)) << "the line waits for the player";
    EXPECT_TRUE(journal.empty());
    RequestNextLine();
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"ended, hidden, input on", "end step"}));
  EXPECT_FALSE(speech.IsTalking());
}

// The first conversation is replaced on its second line. The journal holds one "ended" entry, so
// the replaced conversation loses its event as well as its end step.
TEST_F(SpeechControllerTest, AConversationStartedOverARunningOneTakesItsPlaceAndItsEndStepIsDropped) {
  SpeechController& speech = LoadSpeech();
  speech.StartConversation(false, SpeechController::RED, Note("first end step"), HUSBAND_LINES);
  ASSERT_TRUE(TypeOut());
  RequestNextLine();
  speech.StartConversation(true, SpeechController::WHITE, Note("second end step"), {"Speech_Act_0_Night_1"});
  EXPECT_EQ(SayAll(), Texts({"Speech_Act_0_Night_1"}));
  // Gives a late end step of the first conversation the chance to show up before the journal is
  // compared.
  RunFrames(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"ended, hidden, input on", "second end step"}));
}

TEST_F(SpeechControllerTest, AnEmptyConversationEndsAtOnceInTheSameOrder) {
  SpeechController& speech = LoadSpeech();
  speech.StartConversation(false, SpeechController::RED, Note("end step"), {});
  // No frame has run since the start: the event and the end step both happen inside
  // StartConversation.
  EXPECT_EQ(journal, (std::vector<std::string>{"ended, hidden, input on", "end step"}));
  EXPECT_FALSE(speech.IsTalking());
}

TEST_F(SpeechControllerTest, AnEndStepMayStartTheNextConversationAtOnce) {
  SpeechController& speech = LoadSpeech();
  // The first conversation must be fully closed before its end step runs, or closing it would also
  // end the one started here. The journal shows this as two "ended" entries before the second end
  // step, and SayAll sees no gap between the two.
  speech.StartConversation(false, SpeechController::RED, [&] {
    speech.StartConversation(true, SpeechController::WHITE, Note("second end step"), {"Speech_Act_0_Night_6"});
  }, {"Speech_Act_0_Night_5"});
  EXPECT_EQ(SayAll(), Texts({"Speech_Act_0_Night_5", "Speech_Act_0_Night_6"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"ended, hidden, input on", "ended, hidden, input on", "second end step"}));
}

TEST_F(SpeechControllerTest, AKeyWithoutATextIsTypedAsTheKey) {
  SpeechController& speech = LoadSpeech();
  speech.StartConversation(false, SpeechController::RED, {"Speech_Not_There_1"});
  EXPECT_EQ(SayAll(), std::vector<std::string>{"Speech_Not_There_1"});
}

TEST_F(SpeechControllerTest, TheLinesAreTypedInTheBoxOrFullScreenInTheirColour) {
  struct Case {
    bool isFullscreen;
    engine::Color color;
  };
  SpeechController& speech = LoadSpeech();
  // The box is used in red, then again in white after a full screen line, so a colour or holder
  // left over from an earlier conversation would show.
  for (const Case& c : {Case{false, SpeechController::RED}, Case{true, SpeechController::WHITE}, Case{false, SpeechController::WHITE}}) {
    speech.StartConversation(c.isFullscreen, c.color, {"Speech_Act_2_Locked"});
    EXPECT_EQ(speech.TypewriterHolder->IsActiveSelf(), !c.isFullscreen);
    EXPECT_EQ(speech.TypewriterFullscreenHolder->IsActiveSelf(), c.isFullscreen);
    ASSERT_TRUE(TypeOut());
    EXPECT_EQ(Label(c.isFullscreen).GetText(), TLoc::Speech_Act_2_Locked());
    EXPECT_EQ(Label(c.isFullscreen).GetColor(), c.color);
    RequestNextLine();
    EXPECT_FALSE(IsShown());
  }
}

TEST_F(SpeechControllerTest, ThePromptsShowOnlyWhileALineWaits) {
  SpeechController& speech = LoadSpeech();
  engine::GameObject& prompt = speech.PressSpaceLocalizationText[0]->GetGameObject();
  speech.StartConversation(false, SpeechController::RED, HUSBAND_LINES);
  // One letter is typed per frame, so after two frames the line is still being typed.
  RunFrames(2);
  EXPECT_FALSE(prompt.IsActiveSelf());
  ASSERT_TRUE(TypeOut());
  // TypeOut returns as soon as the line waits, without running another frame; the prompt is
  // checked one frame later.
  engine.RunFrame();
  EXPECT_TRUE(prompt.IsActiveSelf());
  RequestNextLine();
  EXPECT_FALSE(prompt.IsActiveSelf());
}

TEST_F(SpeechControllerTest, ThePromptsAskForATapOnPhonesAndForSpaceElsewhere) {
  struct Case {
    Platform platform;
    const char* prompt;
  };
  for (const Case& c : {Case{Platform::Android, "Tap to continue"}, Case{Platform::iOS, "Tap to continue"},
                        Case{Platform::Linux, "Press Space to continue"}}) {
    // The platform is set before the screen loads, and the screen is unloaded at the end of each
    // round, so each platform is met by a freshly loaded screen.
    GamePlatform::OverrideCurrentPlatform(c.platform);
    SpeechController& speech = LoadSpeech();
    for (const bool isFullscreen : {false, true}) {
      speech.StartConversation(isFullscreen, SpeechController::RED, {"Speech_Act_2_Locked"});
      ASSERT_TRUE(TypeOut());
      engine.RunFrame();
      // Entry 0 is the prompt of the box, entry 1 that of the full screen.
      const auto& prompt = speech.PressSpaceLocalizationText[isFullscreen ? 1 : 0];
      EXPECT_EQ(prompt->GetComponent<engine::Text>()->GetText(), c.prompt) << (isFullscreen ? "full screen" : "box");
    }
    speech.CancelAll();
    ASSERT_TRUE(engine.Scenes().UnloadScene("SpeechScreen"));
    engine.RunFrame();
  }
}

// Frames last 0.02 seconds, so 10 of them bring the 0.4 second fade to about its middle. The 50
// paused frames would outlast the whole fade if it ran on unscaled time. The last 11 frames cover
// the remaining 0.2 seconds with one to spare.
TEST_F(SpeechControllerTest, ATimedFadeRunsOnScaledTimeThenHidesWhenClearThenContinuesThenTells) {
  SpeechController& speech = LoadSpeech();
  speech.ChangeDarkness(1.0f, 0.0f, Note("black"));
  EXPECT_EQ(speech.DarknessAlpha(), 1.0f);
  // A change over zero seconds runs its continuation inside the call and raises no event, so
  // "black" stands alone here.
  EXPECT_EQ(journal, std::vector<std::string>{"black"});
  speech.ChangeDarkness(0.0f, 0.4f, Note("clear"));
  RunFrames(10);
  const float halfway = speech.DarknessAlpha();
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  engine.GetTime().SetTimeScale(0.0);
  RunFrames(50);
  EXPECT_EQ(speech.DarknessAlpha(), halfway) << "the fade stands still under the pause";
  EXPECT_TRUE(IsShown());
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
  engine.GetTime().SetTimeScale(1.0);
  RunFrames(11);
  EXPECT_EQ(speech.DarknessAlpha(), 0.0f);
  EXPECT_FALSE(IsShown());
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  EXPECT_EQ(journal, (std::vector<std::string>{"black", "clear", "darkness changed"}));
}

TEST_F(SpeechControllerTest, AFadeToBlackLeavesTheScreenUpAndAnInstantChangeRaisesNoEvent) {
  struct Case {
    float alpha;
    float seconds;
    bool shown;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {1.0f, 0.2f, true, {"continued", "darkness changed"}},
      {0.5f, 0.0f, true, {"continued"}},
      {0.0f, 0.0f, false, {"continued"}},
  };
  // The screen is loaded once and its darkness carries over from row to row: the last row clears a
  // half dark screen, and that is what hides it. Fifteen frames are 0.3 seconds, enough for the
  // longest fade of 0.2.
  SpeechController& speech = LoadSpeech();
  for (const Case& c : cases) {
    journal.clear();
    speech.ChangeDarkness(c.alpha, c.seconds, Note("continued"));
    RunFrames(15);
    EXPECT_EQ(speech.DarknessAlpha(), c.alpha);
    EXPECT_EQ(IsShown(), c.shown) << c.alpha;
    EXPECT_EQ(InputManager::IsGameInputEnabled(), !c.shown) << c.alpha;
    EXPECT_EQ(journal, c.journal) << c.alpha << " over " << c.seconds;
  }
}

TEST_F(SpeechControllerTest, ANewDarknessChangeStopsTheFadeUnderWayAndItsContinuation) {
  SpeechController& speech = LoadSpeech();
  speech.ChangeDarkness(0.0f, 1.0f, Note("first"));
  RunFrames(5);
  speech.ChangeDarkness(1.0f, 0.0f, Note("second"));
  // Sixty frames are 1.2 seconds, past the end of the one second fade. Had it gone on, the
  // darkness would be back at 0 and "first" or the event would be in the journal.
  RunFrames(60);
  EXPECT_EQ(speech.DarknessAlpha(), 1.0f);
  EXPECT_TRUE(IsShown());
  EXPECT_EQ(journal, std::vector<std::string>{"second"});
}

TEST_F(SpeechControllerTest, CancellingAllStopsTheFadeAndTheConversationWithoutAWord) {
  SpeechController& speech = LoadSpeech();
  speech.ChangeDarkness(1.0f, 1.0f, Note("fade continued"));
  speech.StartConversation(false, SpeechController::RED, Note("end step"), HUSBAND_LINES);
  RunFrames(10);
  speech.CancelAll();
  EXPECT_FALSE(IsShown());
  EXPECT_FALSE(speech.IsTalking());
  EXPECT_EQ(speech.DarknessAlpha(), 0.0f);
  // A conversation that ends normally gives the input back; cancelling leaves it off, so the
  // caller has to set it.
  EXPECT_FALSE(InputManager::IsGameInputEnabled()) << "the one leaving the game sets the input";
  // Runs past the end of the cancelled one second fade, then presses "Talk", so neither time nor
  // the player can bring back what was cancelled.
  RunFrames(60);
  RequestNextLine();
  EXPECT_TRUE(journal.empty());
  speech.StartConversation(false, SpeechController::RED, {"Speech_Act_2_Locked"});
  EXPECT_EQ(SayAll(), Texts({"Speech_Act_2_Locked"})) << "the screen speaks again afterwards";
}

}  // namespace

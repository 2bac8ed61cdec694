/*
 * Sends key presses through the platform to a form in the "FormPanel" scene and checks which
 * buttons are pressed, when, and what is selected afterwards. Injected keys take effect when
 * RunFrames() runs, so a test selects an object, taps keys and then compares presses or
 * Selected(). The times in the expected values follow from counting frames: the constructor uses
 * frame 1, so the first key goes down in frame 2.
 */
#include "framework/ui/TavrinUIForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/TavrinButtonSimpleClick.h"

namespace {

using engine::Key;

// The form panel of the test data, with every press written down as "NAME@SECONDS" of
// real time. Frames are 1/64 s, so 0.25 s is 16 frames.
class TavrinUIFormTest : public UITest {
 protected:
  TavrinUIFormTest() {
    engine.Scenes().LoadScene("FormPanel");
    for (const char* name : {"Form/Begin", "Form/Options", "Form/Accept", "Form/Back", "Dialog/Yes", "Dialog/No"}) {
      engine::GameObject* object = engine.Scenes().GetScene("FormPanel")->FindObject(std::string("Canvas/") + name);
      auto* button = object->GetComponent<TavrinButtonSimpleClick>();
      const std::string label = object->Name();
      // The label is captured by value because it ends with the loop pass, while the subscription
      // lives on in the scene.
      button->ClickHandler.Listeners().Subscribe([this, label] {
        presses.push_back(label + "@" + std::to_string(engine.GetTime().RealTimeSinceStart()));
      });
    }
    RunFrames(1);
  }

  engine::GameObject& Object(const std::string& path) {
    return *engine.Scenes().GetScene("FormPanel")->FindObject("Canvas/" + path);
  }
  void Select(const std::string& path) { engine.GetEventSystem().SetSelected(path.empty() ? nullptr : &Object(path)); }
  // Gives the object's bare name, while Select() takes a path: "Form/Begin" is read back as
  // "Begin". An empty text means no selection in both.
  std::string Selected() {
    engine::GameObject* selected = engine.GetEventSystem().CurrentSelected();
    return selected != nullptr ? selected->Name() : "";
  }

  /// Keys that go down together for one frame, then up.
  void Tap(std::initializer_list<Key> keys) {
    // All keys are injected before the frame runs, so the form sees them in the same frame. The
    // release needs a frame of its own, or the key would go down and up within one.
    for (const Key key : keys) engine.GetPlatform().Inject(engine::KeyChanged{key, true});
    RunFrames(1);
    for (const Key key : keys) engine.GetPlatform().Inject(engine::KeyChanged{key, false});
    RunFrames(1);
  }
  void Hold(Key key, int frames) {
    engine.GetPlatform().Inject(engine::KeyChanged{key, true});
    RunFrames(frames);
    engine.GetPlatform().Inject(engine::KeyChanged{key, false});
    RunFrames(1);
  }

  std::vector<std::string> presses;
};

using Presses = std::vector<std::string>;

TEST_F(TavrinUIFormTest, ReturnOnASelectedButtonPressesItAQuarterSecondLater) {
  Select("Form/Begin");
  Tap({Key::Return});
  // Tap() used frames 2 and 3, so this ends at frame 17, one short of the press in frame 18 (18/64
  // = 0.28125).
  RunFrames(14);
  EXPECT_TRUE(presses.empty());
  RunFrames(1);
  // Return went down in frame 2 (t = 2/64); the press comes 16 frames later.
  EXPECT_EQ(presses, Presses{"Begin@0.281250"});
}

TEST_F(TavrinUIFormTest, APressReachesEveryButtonComponentOfTheObjectLikeAClick) {
  // A button's action and its click sound are separate components.
  auto& second = Object("Form/Accept").AddComponent<TavrinButtonSimpleClick>();
  second.ClickHandler.Listeners().Subscribe([this] { presses.push_back("Accept's second button"); });
  Select("Form/Accept");
  Tap({Key::Return});
  RunFrames(20);
  EXPECT_EQ(presses, (Presses{"Accept@0.281250", "Accept's second button"}));
}

TEST_F(TavrinUIFormTest, ThePressCountsRealTimeSoAPausedScreenStillReacts) {
  // A time scale of zero stops the scaled time, but the press still comes at 18/64 s as it does in
  // a running game.
  engine.GetTime().SetTimeScale(0.0);
  Select("Form/Options");
  Tap({Key::Return});
  RunFrames(20);
  EXPECT_EQ(presses, Presses{"Options@0.281250"});
}

TEST_F(TavrinUIFormTest, HoldingSpaceOnAButtonPressesItOnce) {
  Select("Form/Begin");
  // The key goes down in frame 2 and stays down through frame 31, well past the press in frame 18.
  // One entry means that neither holding on nor letting go presses again.
  Hold(Key::Space, 30);
  RunFrames(20);
  EXPECT_EQ(presses, Presses{"Begin@0.281250"});
}

TEST_F(TavrinUIFormTest, ReturnOnAnElementThatIsNoButtonPressesTheEnterTargetAtOnce) {
  Select("Form/Note");
  // Only Return has a target to fall back on; Space on a non-button does nothing. Tap() and the
  // wait end at frame 23, so Return goes down in frame 24 and presses at 24/64 = 0.375 without the
  // delay.
  Tap({Key::Space});
  RunFrames(20);
  EXPECT_TRUE(presses.empty());
  Tap({Key::Return});
  EXPECT_EQ(presses, Presses{"Accept@0.375000"});
}

TEST_F(TavrinUIFormTest, ReturnWithNothingSelectedPressesNothing) {
  // Without a selection Return does not fall back to the enter target either.
  Select("");
  Tap({Key::Return});
  Tap({Key::Space});
  RunFrames(20);
  EXPECT_TRUE(presses.empty());
}

TEST_F(TavrinUIFormTest, AButtonThatIsNotInteractableIgnoresTheKeys) {
  // The selected object is still a button, so Return is swallowed rather than passed on to the
  // enter target.
  Object("Form/Begin").GetComponent<engine::Button>()->SetInteractable(false);
  Select("Form/Begin");
  Tap({Key::Return});
  RunFrames(20);
  EXPECT_TRUE(presses.empty());
}

TEST_F(TavrinUIFormTest, EscapePressesTheEscapeTargetAtOnce) {
  Select("Form/Begin");
  // The escape target is pressed in the frame of the key itself, 2/64 = 0.03125, although another
  // button is selected.
  Tap({Key::Escape});
  EXPECT_EQ(presses, Presses{"Back@0.031250"});
}

// The start is a path below the canvas, or empty for no selection; the expected end is a bare
// object name.
struct TabCase {
  const char* from;
  bool shift;
  const char* to;
};

class TavrinUIFormTabTest : public TavrinUIFormTest, public testing::WithParamInterface<TabCase> {};

TEST_P(TavrinUIFormTabTest, TabCyclesThroughTheSelectablesBothWays) {
  Select(GetParam().from);
  // Shift goes in before Tab, so both are down in the frame that handles Tab.
  if (GetParam().shift) engine.GetPlatform().Inject(engine::KeyChanged{Key::LeftShift, true});
  Tap({Key::Tab});
  EXPECT_EQ(Selected(), GetParam().to);
}

// Note is the last stop, so Tab wraps from it to Begin and Shift+Tab from Begin to Note. Accept
// lies outside the cycle, and Tab from there starts at Begin, as it does with no selection.
INSTANTIATE_TEST_SUITE_P(Cases, TavrinUIFormTabTest,
                         testing::Values(TabCase{"", false, "Begin"}, TabCase{"Form/Begin", false, "Options"},
                                         TabCase{"Form/Note", false, "Begin"}, TabCase{"Form/Accept", false, "Begin"},
                                         TabCase{"Form/Begin", true, "Note"}, TabCase{"Form/Options", true, "Begin"},
                                         TabCase{"", true, "Note"}));

TEST_F(TavrinUIFormTest, ArrowsFollowTheNavigationAndUpWinsOverLeft) {
  Select("Form/Options");
  Tap({Key::Left, Key::Up});
  EXPECT_EQ(Selected(), "Begin");
  Select("Form/Note");
  Tap({Key::Left});
  EXPECT_EQ(Selected(), "Back");
  // Back is not in the form's list, so the arrows do nothing from it.
  Tap({Key::Right});
  EXPECT_EQ(Selected(), "Back");
}

TEST_F(TavrinUIFormTest, AFormOpenedOverAnotherTakesTheKeysAndGivesTheSelectionBack) {
  Select("Form/Options");
  Object("Dialog").SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Selected(), "Yes");
  Tap({Key::Tab});
  EXPECT_EQ(Selected(), "No");
  Tap({Key::Escape});
  EXPECT_EQ(presses, Presses{"No@0.078125"});

  Object("Dialog").SetActive(false);
  // The selection comes back within SetActive(), before another frame runs. The next Escape goes
  // down in frame 7 (7/64 = 0.109375) and reaches the first form again.
  EXPECT_EQ(Selected(), "Options");
  Tap({Key::Escape});
  EXPECT_EQ(presses, (Presses{"No@0.078125", "Back@0.109375"}));
}

TEST_F(TavrinUIFormTest, TabOnAFormWithoutSelectablesSelectsNothing) {
  engine::GameObject& object = engine.CreateGameObject("Empty form");
  // The object is inactive while the component is added, so the form becomes active last and takes
  // the keys. If the form of the panel still had them, Tab would move from Begin to Options.
  object.SetActive(false);
  object.AddComponent<TavrinUIForm>();
  object.SetActive(true);
  Select("Form/Begin");
  Tap({Key::Tab});
  EXPECT_EQ(Selected(), "Begin");
}

}  // namespace

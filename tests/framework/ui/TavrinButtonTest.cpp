/*
 * Tests the simple, sound and extended buttons: when they react to pointer events and what they
 * play. The tests call the pointer handlers directly, except for one that injects mouse events
 * into a loaded scene. Sounds are judged by recording the mixer and counting onsets, so the frames
 * run between two events decide whether their clips can be told apart.
 */
#include "framework/ui/TavrinButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/Button.h"
#include "framework/ui/TavrinButtonSimpleClick.h"
#include "framework/ui/TavrinButtonSound.h"
#include "framework/ui/TavrinExtendedButton.h"
#include "framework/ui/TavrinExtendedButtonSound.h"

namespace {

/// Counts the calls a scene's click targets make.
class ClickCounter final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  // Makes Count callable by its name, which is how a click target set in a scene refers to it.
  static void DeclareFields(engine::FieldList<ClickCounter>& fields) { fields.Method("Count", &ClickCounter::Count); }
  void Count() { ++count; }
  int count = 0;
};
// Runs during static initialisation, so the component type is known by name before a test loads
// the scene that holds one.
const bool registered = engine::RegisterComponent<ClickCounter>("ClickCounter");

/// Writes what an extended button hears.
class PointerJournal final : public TavrinExtendedButton {
 public:
  using TavrinExtendedButton::TavrinExtendedButton;
  std::vector<std::string> heard;

 protected:
  void OnClick() override { heard.push_back("Click"); }
  // One hook serves both directions, so the flag is turned into two names to let a test compare
  // the order of events.
  void OnHover(bool isFingerOver) override { heard.push_back(isFingerOver ? "HoverIn" : "HoverOut"); }
  void OnPress(bool isFingerDown) override { heard.push_back(isFingerDown ? "Down" : "Up"); }
};

using TavrinButtonTest = SoundTest;

// A button object: with or without the engine's UI button, set up before it awakes.
template <typename T, typename Setup>
T& MakeButton(engine::Engine& engine, bool withUIButton, Setup setup) {
  engine::GameObject& object = engine.CreateGameObject("Button");
  // The object is inactive while its components are added and `setup` runs, so the button awakes
  // at SetActive(true) with its fields and listeners in place.
  object.SetActive(false);
  if (withUIButton) object.AddComponent<engine::Button>();
  T& button = object.AddComponent<T>();
  setup(button);
  object.SetActive(true);
  return button;
}

TEST_F(TavrinButtonTest, ASimpleButtonReactsUnlessItsUIButtonIsNotInteractable) {
  int clicks = 0;
  const auto count = [&](TavrinButtonSimpleClick& button) { button.ClickHandler.Listeners().Subscribe([&] { ++clicks; }); };
  auto& bare = MakeButton<TavrinButtonSimpleClick>(engine, false, count);
  auto& framed = MakeButton<TavrinButtonSimpleClick>(engine, true, count);

  bare.OnPointerClick({});
  framed.OnPointerClick({});
  EXPECT_EQ(clicks, 2);

  framed.SetInteractable(false);
  // The bare button has no UI button to carry the state, so this call has no effect and it still
  // reports itself interactable. Of the next two clicks only its own counts, taking the total from
  // 2 to 3.
  bare.SetInteractable(false);
  EXPECT_FALSE(framed.IsInteractable());
  EXPECT_TRUE(bare.IsInteractable());
  bare.OnPointerClick({});
  framed.OnPointerClick({});
  EXPECT_EQ(clicks, 3);
}

TEST_F(TavrinButtonTest, AClickOnScreenReachesTheTargetsSetInTheScene) {
  engine.Scenes().LoadScene("ButtonPanel");
  auto* counter = engine.FindObject("Canvas/Counter")->GetComponent<ClickCounter>();
  ASSERT_NE(counter, nullptr);
  const engine::Vector2 centre{640.0f, 360.0f};
  engine.GetPlatform().Inject(engine::MouseMoved{centre});
  engine.GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, true, centre});
  // The press gets a frame of its own before the release is injected, and both happen at the same
  // point, so together they make a click.
  RunFrames(1);
  engine.GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, false, centre});
  RunFrames(1);
  EXPECT_EQ(counter->count, 1);
  EXPECT_TRUE(log.Contains("TavrinButtonSound: OnClick: Tick!"));
}

// `heard` is the number of onsets expected when the second click follows `framesApart` frames
// after the first.
struct RepeatCase {
  int framesApart;
  int heard;
};

class TavrinButtonRepeatTest : public SoundTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(TavrinButtonRepeatTest, TwoClicksOnASoundButtonAreHeardOnceWithinATenthOfASecond) {
  auto& button = MakeButton<TavrinButtonSound>(engine, true, [](TavrinButtonSound& sound) { sound.AudioClip = "Tick"; });
  const auto samples = Record([&] {
    button.OnPointerClick({});
    RunFrames(GetParam().framesApart);
    button.OnPointerClick({});
  });
  // The clip lasts 20 ms, so at a gap of 50 ms there are about 30 ms of silence before the second
  // click, well over the 5 ms Onsets asks for. A second playback would therefore be counted, and a
  // count of 1 means it was held back.
  EXPECT_EQ(Onsets(samples), GetParam().heard);
}

// Frames are 10 ms: 50 ms and 150 ms apart.
INSTANTIATE_TEST_SUITE_P(Gaps, TavrinButtonRepeatTest, testing::Values(RepeatCase{5, 1}, RepeatCase{15, 2}));

TEST_F(TavrinButtonTest, AnExtendedButtonPassesPointerEventsOnOnlyWhileInteractable) {
  auto& button = MakeButton<PointerJournal>(engine, true, [](PointerJournal&) {});
  button.OnPointerEnter({});
  button.OnPointerDown({});
  button.OnPointerUp({});
  button.OnPointerClick({});
  button.OnPointerExit({});
  EXPECT_EQ(button.heard, (std::vector<std::string>{"HoverIn", "Down", "Up", "Click", "HoverOut"}));

  button.GetComponent<engine::Button>()->SetInteractable(false);
  button.OnPointerEnter({});
  button.OnPointerClick({});
  // The count stays at the five events heard before, so neither the enter nor the click got
  // through.
  EXPECT_EQ(button.heard.size(), 5u);
}

TEST_F(TavrinButtonTest, AnExtendedButtonWithoutAUIButtonIsLoggedAndNeverReacts) {
  auto& button = MakeButton<PointerJournal>(engine, false, [](PointerJournal&) {});
  // The message is written while MakeButton activates the object, before any pointer event.
  EXPECT_TRUE(log.Contains("TavrinExtendedButton: 'Button' has no UI button!"));
  button.OnPointerClick({});
  EXPECT_TRUE(button.heard.empty());
}

TEST_F(TavrinButtonTest, AnExtendedSoundButtonPlaysTheClipOfEachEvent) {
  auto& button = MakeButton<TavrinExtendedButtonSound>(engine, true, [](TavrinExtendedButtonSound& sound) {
    sound.OnHoverInAudioClip = "Tick";
    sound.OnFingerDownAudioClip = "Tock";
    sound.OnClickAudioClip = "Tick";
  });
  const auto samples = Record([&] {
    button.OnPointerEnter({});
    // 15 frames are 150 ms, which leaves silence after a 20 ms clip, so each clip that plays gives
    // its own onset.
    RunFrames(15);
    button.OnPointerDown({});
    RunFrames(15);
    button.OnPointerUp({});
    button.OnPointerClick({});
    RunFrames(15);
    button.OnPointerExit({});
  });
  // Five events give three sounds, because no clip is set for finger up and hover out. Those two
  // are still logged, with nothing before the exclamation mark.
  EXPECT_EQ(Onsets(samples), 3);
  for (const char* line :
       {"TavrinExtendedButtonSound: OnHoverIn: Tick!", "TavrinExtendedButtonSound: OnFingerDown: Tock!",
        "TavrinExtendedButtonSound: OnFingerUp: !", "TavrinExtendedButtonSound: OnClick: Tick!",
        "TavrinExtendedButtonSound: OnHoverOut: !"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
}

}  // namespace

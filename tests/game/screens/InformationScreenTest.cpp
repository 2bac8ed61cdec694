// The information screen: layouts, captions and results of each button set, Escape,
// and the keyboard focus on its buttons.
#include <vector>

#include "engine/ui/Text.h"
#include "game/screens/InformationScreenController.h"
#include "tests/game/screens/GameRun.h"

namespace {

using Buttons = InformationScreenButtons;
using Results = InformationScreenResults;

// Boots to the main menu, opens the question box directly through Initialize and reads back what
// it shows and answers. Answers arrive through a static event: SetUp subscribes a callback that
// appends to results, and the tests compare that list, clearing it where earlier answers would mix
// in. ButtonSets runs one table row per button set on the same fixture; the other tests cover
// Escape, unsubscribing, an unknown set, focus and language.
class InformationScreenTest : public GameRun {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(RunToMainMenu());
    RunFrames(1);
    screen = TavrinUIController::TryGetController<InformationScreenController>();
    ASSERT_NE(screen, nullptr);
    token = InformationScreenController::OnInformationScreenClosed.Subscribe(
        [this](Results result) { results.push_back(result); });
  }
  // The event is static and outlives this object, while the callback holds this; it has to go
  // before the fixture is destroyed.
  void TearDown() override { InformationScreenController::OnInformationScreenClosed.Unsubscribe(token); }

  void Show(Buttons buttons) {
    screen->Initialize("Header", "Content", buttons);
    RunFrames(2);
  }
  bool Shown() const { return screen->GetGameObject().IsActiveInHierarchy(); }
  /// The caption of a visible button, or "-" for a hidden one.
  std::string Caption(const std::string& button) {
    // The search finds active objects only, so a hidden button gives null and reads as a dash.
    engine::GameObject* object = engine->FindObject("InformationScreen/Dialog/Buttons/" + button);
    return object != nullptr ? object->GetComponentInChildren<engine::Text>()->GetText() : "-";
  }
  std::string Selected() const {
    engine::GameObject* selected = engine->GetEventSystem().CurrentSelected();
    return selected != nullptr ? selected->Name() : "";
  }

  InformationScreenController* screen = nullptr;
  std::vector<Results> results;
  engine::EventToken token = 0;
};

// One row: the set, and per side the caption and the answer its handler must give. An empty result
// means that the handler closes the box without an answer.
struct SetCase {
  Buttons buttons;
  std::array<std::string, 3> captions;  // left, middle, right; "-" hidden
  std::array<std::optional<Results>, 3> results;
  std::string name;
};

class ButtonSets : public InformationScreenTest, public testing::WithParamInterface<SetCase> {};

TEST_P(ButtonSets, LayOutCaptionAndAnswerAsTheirSetSays) {
  const SetCase& set = GetParam();
  const std::array<std::string, 3> sides{"ButtonLeft", "ButtonMiddle", "ButtonRight"};
  Show(set.buttons);
  // All captions are read before any button is pressed, because each press closes the box.
  for (std::size_t side = 0; side < 3; ++side) EXPECT_EQ(Caption(sides[side]), set.captions[side]) << sides[side];
  for (std::size_t side = 0; side < 3; ++side) {
    SCOPED_TRACE(sides[side]);
    Show(set.buttons);
    results.clear();
    // The handlers are called directly, so a hidden button's handler is tested too. For YesNo the
    // hidden middle one must close the box and add nothing to results, while the right one must
    // add exactly Yes.
    if (side == 0) screen->LeftButtonClicked();
    if (side == 1) screen->MiddleButtonClicked();
    if (side == 2) screen->RightButtonClicked();
    EXPECT_FALSE(Shown()) << "every button hides the box";
    const std::vector<Results> expected =
        set.results[side] ? std::vector<Results>{*set.results[side]} : std::vector<Results>{};
    EXPECT_EQ(results, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, ButtonSets,
    testing::Values(SetCase{Buttons::None, {"-", "-", "-"}, {}, "None"},
                    SetCase{Buttons::Ok, {"-", "OK", "-"}, {std::nullopt, Results::Ok, std::nullopt}, "Ok"},
                    SetCase{
                        Buttons::Cancel, {"-", "Cancel", "-"}, {std::nullopt, Results::Cancel, std::nullopt}, "Cancel"},
                    SetCase{Buttons::RetryCancel,
                            {"Cancel", "-", "Retry"},
                            {Results::Cancel, std::nullopt, Results::Retry},
                            "RetryCancel"},
                    SetCase{Buttons::YesNo, {"No", "-", "Yes"}, {Results::No, std::nullopt, Results::Yes}, "YesNo"},
                    SetCase{Buttons::YesNoCancel,
                            {"Cancel", "No", "Yes"},
                            {Results::Cancel, Results::No, Results::Yes},
                            "YesNoCancel"}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.name; });

// One Escape runs both handlers in this order, so YesNoCancel yields two answers, Cancel and then
// No, from one key press.
TEST_F(InformationScreenTest, EscapePressesTheLeftAndThenTheMiddleButton) {
  Show(Buttons::YesNoCancel);
  Key(engine::Key::Escape);
  EXPECT_EQ(results, (std::vector<Results>{Results::Cancel, Results::No}));

  results.clear();
  Show(Buttons::None);
  Key(engine::Key::Escape);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(results.empty()) << "a box without buttons only hides";
}

TEST_F(InformationScreenTest, ASubscriberThatLeavesOnTheFirstAnswerHearsOnlyThatOne) {
  std::vector<Results> heard;
  engine::EventToken once = 0;
  // The callback captures once by reference because the token is assigned only after Subscribe
  // returns; a copy would still hold 0 when it unsubscribes. It leaves while the event is being
  // raised, and the second answer to the same Escape, No, must no longer reach it.
  once = InformationScreenController::OnInformationScreenClosed.Subscribe([&](Results result) {
    heard.push_back(result);
    InformationScreenController::OnInformationScreenClosed.Unsubscribe(once);
  });
  Show(Buttons::YesNoCancel);
  Key(engine::Key::Escape);
  EXPECT_EQ(heard, std::vector<Results>{Results::Cancel});
}

TEST_F(InformationScreenTest, AnUnknownSetKeepsTheButtonsAndShowsTheTexts) {
  Show(Buttons::YesNo);
  screen->CloseScreen();
  // 7 stands for a set the screen does not know, so the captions expected below are the ones YesNo
  // left behind, with the middle button still hidden.
  screen->Initialize("Another header", "Another content", static_cast<Buttons>(7));
  RunFrames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Find("InformationScreen/Dialog/Header").GetComponent<engine::Text>()->GetText(), "Another header");
  EXPECT_EQ(Caption("ButtonLeft"), "No");
  EXPECT_EQ(Caption("ButtonMiddle"), "-");
  EXPECT_TRUE(results.empty());
  InformationScreenController::CloseScreen();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(results.empty()) << "closing from outside answers nothing";
}

TEST_F(InformationScreenTest, TheFirstVisibleButtonTakesTheFocusAndTheArrowsMoveAmongTheVisibleOnes) {
  Show(Buttons::YesNo);
  EXPECT_EQ(Selected(), "ButtonLeft");
  Key(engine::Key::Right);
  EXPECT_EQ(Selected(), "ButtonRight") << "the hidden middle button is passed over";
  Key(engine::Key::Right);
  EXPECT_EQ(Selected(), "ButtonRight");
  Key(engine::Key::Down);
  EXPECT_EQ(Selected(), "ButtonRight") << "the focus stays in the box";

  Show(Buttons::Ok);
  EXPECT_EQ(Selected(), "ButtonMiddle");
}

TEST_F(InformationScreenTest, CaptionsFollowALanguageChangeWhileShown) {
  Show(Buttons::YesNo);
  // Initialize is not called again: the open box must translate its own captions.
  TavrinLocalizationManager::SetCurrentLanguage("German");
  RunFrames(1);
  EXPECT_EQ(Caption("ButtonLeft"), "Nein");
  EXPECT_EQ(Caption("ButtonRight"), "Ja");
}

}  // namespace

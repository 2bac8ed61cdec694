// Pointer events from the input state to the components of UI objects.
#include "engine/ui/EventSystem.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Runs during static initialisation, before the tests, so that scene text can name this component
// type. The variable exists only to make the call.
const bool registered = RegisterComponent<PointerRecorder>("PointerRecorder");

using Events = std::vector<std::string>;

// The label has no handlers and covers the middle of the button, so a click at the centre hits the
// child first. Positions are in canvas units from the centre: the button reaches 150 to each side
// and 60 up and down.
class EventSystemTest : public UiTest {
 protected:
  EventSystemTest() {
    GameObject& canvas = MakeCanvas();
    button = &Box(canvas, "Button", {}, {300.0f, 120.0f}).GetGameObject();
    recorder = &button->AddComponent<PointerRecorder>();
    Box(*button, "Label", {}, {200.0f, 60.0f});
  }

  GameObject* button = nullptr;
  PointerRecorder* recorder = nullptr;
};

TEST_F(EventSystemTest, AClickIsEnterDownUpClickOnTheObjectWithHandlers) {
  // The label is hit first; the events go to its parent, which has the handlers.
  Click({});
  // 500 is well past the button's edge at 150, which gives the final "exit".
  MoveMouse({500.0f, 0.0f});
  EXPECT_EQ(recorder->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
  MoveMouse({});
  MouseLeft(true);
  MoveMouse({500.0f, 0.0f});
  MouseLeft(false);
  // The object that was pressed still gets "up" after the pointer has left it, so a handler can
  // end its pressed state; only the click is withheld.
  EXPECT_EQ(recorder->events, (Events{"enter", "down", "exit", "up"}));
}

TEST_F(EventSystemTest, AFingerIsOverTheElementFromTouchToLift) {
  Tap({100.0f, 0.0f});
  // Unlike a mouse, a lifted finger is no longer anywhere, so "exit" follows the click without a
  // further move.
  EXPECT_EQ(recorder->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, WithTheMouseAsAFingerTheMouseIsNotSeenTwice) {
  engine.GetInput().SetMouseAsTouch(true);
  Click({});
  // The same press reaches the input as mouse and as touch, but must count as one click.
  EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "click"), 1);
}

TEST_F(EventSystemTest, DisabledHandlersHearNothing) {
  recorder->SetEnabled(false);
  Click({});
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsObjectDuringTheClick) {
  struct Destroyer final : public Behaviour, public PointerHandler {
    using Behaviour::Behaviour;
    // Destroys the object in the middle of the click, with "up" and "click" still to come. The
    // fixture's button and recorder pointers dangle from then on, so the test looks the object up
    // by name.
    void OnPointerDown(const PointerEventData&) override { GetEngine().DestroyImmediate(GetGameObject()); }
  };
  button->AddComponent<Destroyer>();
  Click({});
  EXPECT_EQ(engine.FindObject("Button"), nullptr);
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndPressingElsewhereClears) {
  auto& selectable = button->AddComponent<Selectable>();
  Click({});
  EXPECT_EQ(engine.GetEventSystem().CurrentSelected(), button);
  EXPECT_TRUE(selectable.IsSelected());
  // Inside the canvas but over no element, so the press clears the selection.
  Click({700.0f, 400.0f});
  EXPECT_EQ(engine.GetEventSystem().CurrentSelected(), nullptr);
  EXPECT_FALSE(selectable.IsSelected());
}

TEST_F(EventSystemTest, KnowsWhetherThePointerIsOverTheUi) {
  MoveMouse({});
  EXPECT_TRUE(engine.GetEventSystem().IsPointerOverUi());
  MoveMouse({700.0f, 400.0f});
  EXPECT_FALSE(engine.GetEventSystem().IsPointerOverUi());
}

}  // namespace
}  // namespace engine::testing

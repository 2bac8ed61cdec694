/*
 * Checks how a button turns pointer input into calls and colours. Each test loads a small scene in
 * which the button calls Ping twice on a separate receiver, then drives it with the simulated
 * mouse or with Press. The receiver's count shows which clicks got through, and a recorder on the
 * button itself shows which pointer events arrived regardless.
 */
#include "engine/ui/Button.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// A button whose click calls a method of another object, as a scene file sets it.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Receiver", "components": [{"type": "PointerRecorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 120]},
      {"type": "Image", "color": "#ffffff"},
      {"type": "Button", "normalColor": "#ffffff", "highlightedColor": "#ff0000", "pressedColor": "#00ff00",
       "selectedColor": "#0000ff", "disabledColor": "#808080",
       "onClick": [{"target": "Receiver", "method": "Ping"}, {"target": "Receiver", "method": "Ping"}]},
      {"type": "PointerRecorder"}]}]}]})";

// Two recorders are kept apart: the receiver is called through onClick, while handlers sits on the
// button and hears raw pointer events.
class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    Build(SCENE);
    // One frame runs before a test looks at the button or moves the mouse.
    engine.RunFrame();
    button = engine.FindObject("Play")->GetComponent<Button>();
    receiver = engine.FindObject("Receiver")->GetComponent<PointerRecorder>();
    handlers = engine.FindObject("Play")->GetComponent<PointerRecorder>();
  }
  // Eight digits, with alpha last, so "#ffffff" in the scene reads back as "#ffffffff".
  std::string Tint() const { return button->TargetGraphic()->Tint().ToHex(); }

  Button* button = nullptr;
  PointerRecorder* receiver = nullptr;
  PointerRecorder* handlers = nullptr;
};

TEST_F(ButtonTest, AClickCallsTheTargetsOfTheSceneFileThenTheListeners) {
  int heard = 0;
  // The listener copies the count at the moment it is called; 2 shows that both scene targets ran
  // before it.
  button->OnClick().Listeners().Subscribe([&] { heard = receiver->pings; });
  Click({});
  EXPECT_EQ(receiver->pings, 2);
  EXPECT_EQ(heard, 2);
}

TEST_F(ButtonTest, NotInteractableItIgnoresClicksButItsComponentsStillHearThePointer) {
  button->SetInteractable(false);
  Click({});
  button->Press();
  EXPECT_EQ(receiver->pings, 0);
  // No "exit", as the mouse stays over the button after the click.
  EXPECT_EQ(handlers->events, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

TEST_F(ButtonTest, TintsShowItsState) {
  EXPECT_EQ(Tint(), "#ffffffff");
  MoveMouse({});
  EXPECT_EQ(Tint(), "#ff0000ff");
  MouseLeft(true);
  EXPECT_EQ(Tint(), "#00ff00ff");
  MouseLeft(false);
  // Pressing selected it.
  EXPECT_EQ(Tint(), "#0000ffff");
  // Disabling changes the tint at once, without a frame, and also gives up the selection.
  button->SetInteractable(false);
  EXPECT_EQ(Tint(), "#808080ff");
  EXPECT_EQ(engine.GetEventSystem().CurrentSelected(), nullptr);
  button->SetInteractable(true);
  // Highlighted and not selected: the selection did not come back, but the pointer never left.
  EXPECT_EQ(Tint(), "#ff0000ff");
  button->GetGameObject().SetActive(false);
  // An inactive button goes back to its normal colour, so it does not reappear highlighted.
  EXPECT_EQ(Tint(), "#ffffffff");
}

TEST_F(ButtonTest, PressClicksOnlyWhenActiveAndInteractable) {
  button->Press();
  EXPECT_EQ(receiver->pings, 2);
  button->GetGameObject().SetActive(false);
  button->Press();
  EXPECT_EQ(receiver->pings, 2);
}

TEST_F(ButtonTest, ATargetWithoutTheMethodIsReportedWhenLoadedAndWhenClicked) {
  Build(R"({"objects": [{"name": "Canvas 2", "components": [{"type": "Canvas"}], "children": [
    {"name": "Broken", "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas 2", "method": "NoSuchMethod"}]}]}]}]})");
  // The target exists but lacks the method. Loading logs this once and still creates the button;
  // each press logs it again instead of failing.
  EXPECT_EQ(logCapture.CountContaining("has no component with the method 'NoSuchMethod'"), 1u);
  engine.FindObject("Broken")->GetComponent<Button>()->Press();
  EXPECT_EQ(logCapture.CountContaining("has no component with the method 'NoSuchMethod'"), 2u);
}

TEST_F(ButtonTest, ACopyKeepsItsClickTargets) {
  GameObject* copy = engine.Instantiate(*engine.FindObject("Canvas"));
  ASSERT_NE(copy, nullptr);
  engine.FindObject("Canvas")->SetActive(false);
  // The receiver lies outside the copied canvas, so the copy's two targets still refer to that
  // same object.
  copy->FindChild("Play")->GetComponent<Button>()->Press();
  EXPECT_EQ(receiver->pings, 2);
}

}  // namespace
}  // namespace engine::testing

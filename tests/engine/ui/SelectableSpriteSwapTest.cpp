// Button pictures by state, the focus ring kept over a pressed or disabled focused
// button, and labels coloured by whether their button can be pressed.
#include "engine/ui/SelectableSpriteSwap.h"
#include "engine/ui/SelectableStateColor.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// The focus ring starts inactive, so seeing it active later means the swap component turned it on.
// The ring and the label's button are named by their path from the root object.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 120]},
      {"type": "Image", "sprite": "ui/Button_Normal"},
      {"type": "Button"},
      {"type": "SelectableSpriteSwap", "normalSprite": "ui/Button_Normal", "highlightedSprite": "ui/Button_Hover",
       "pressedSprite": "ui/Button_Pressed", "selectedSprite": "ui/Button_Focused",
       "disabledSprite": "ui/Button_Disabled", "focusOverlay": "Canvas/Play/Focus"}],
     "children": [
      {"name": "Label", "components": [
        {"type": "Text", "text": "Play"},
        {"type": "SelectableStateColor", "selectable": "Canvas/Play", "normalColor": "#e6eaf3", "disabledColor": "#56617d"}]},
      {"name": "Focus", "active": false, "components": [{"type": "Image", "sprite": "ui/Button_Focus"}]}]},
    {"name": "Elsewhere", "position": [0, -400], "components": [
      {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}]})";

// Loads the scene once for each test and keeps pointers to the parts whose look changes: the
// button's image, its label and the focus ring.
class SelectableSpriteSwapTest : public UiTest {
 protected:
  SelectableSpriteSwapTest() {
    Build(SCENE);
    engine.RunFrame();
    button = engine.FindObject("Play")->GetComponent<Button>();
    image = engine.FindObject("Play")->GetComponent<Image>();
    label = engine.FindObject("Label")->GetComponent<Text>();
    focus = engine.FindObject("Canvas")->FindChild("Play/Focus");
  }
  // Needed after a state is changed by a direct call, such as SetInteractable, before the picture
  // or label colour is checked.
  void Frame() { engine.RunFrame(); }

  Button* button = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
  GameObject* focus = nullptr;
};

// Walks one button through its states in an order that shows which wins when several hold: pressed
// over selected, selected over highlighted, and disabled over highlighted.
TEST_F(SelectableSpriteSwapTest, EachStateShowsItsPicture) {
  EXPECT_EQ(image->SpriteName(), "ui/Button_Normal");
  MoveMouse({});
  EXPECT_EQ(image->SpriteName(), "ui/Button_Hover");
  MouseLeft(true);
  // The button is now hovered, selected and pressed at once. The pressed picture wins, and as it
  // does not show the focus, the ring is laid over it.
  EXPECT_EQ(image->SpriteName(), "ui/Button_Pressed");
  EXPECT_TRUE(focus->IsActiveSelf()) << "pressing selects it: the ring stays over the pressed picture";
  MouseLeft(false);
  EXPECT_EQ(image->SpriteName(), "ui/Button_Focused");
  EXPECT_FALSE(focus->IsActiveSelf()) << "the focused picture has its own ring";
  // Clears the selection without moving the mouse, which leaves only the hover.
  engine.GetEventSystem().SetSelected(nullptr);
  Frame();
  EXPECT_EQ(image->SpriteName(), "ui/Button_Hover") << "the pointer is still over it";
  button->SetInteractable(false);
  Frame();
  EXPECT_EQ(image->SpriteName(), "ui/Button_Disabled");
  // The ring goes with the selection, not with the disabled state: nothing is selected here, so it
  // stays hidden.
  EXPECT_FALSE(focus->IsActiveSelf());
}

// The colour has to follow the button both ways, so the test also enables it again. The scene
// gives six digits; ToHex adds the alpha as "ff".
TEST_F(SelectableSpriteSwapTest, TheLabelTakesTheDisabledColourWhileTheButtonCannotBePressed) {
  EXPECT_EQ(label->GetColor().ToHex(), "#e6eaf3ff");
  button->SetInteractable(false);
  Frame();
  EXPECT_EQ(label->GetColor().ToHex(), "#56617dff");
  button->SetInteractable(true);
  Frame();
  EXPECT_EQ(label->GetColor().ToHex(), "#e6eaf3ff");
}

TEST_F(SelectableSpriteSwapTest, AStateWithoutASpriteShowsTheNormalOne) {
  // The button is disabled from the start but names no disabled sprite, so the normal one must
  // show rather than an empty picture.
  Build(R"({"objects": [{"name": "Plain", "components": [
    {"type": "Image"}, {"type": "Button", "interactable": false},
    {"type": "SelectableSpriteSwap", "normalSprite": "ui/ButtonSmall_Normal"}]}]})");
  Frame();
  EXPECT_EQ(engine.FindObject("Plain")->GetComponent<Image>()->SpriteName(), "ui/ButtonSmall_Normal");
}

}  // namespace
}  // namespace engine::testing

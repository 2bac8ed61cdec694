// The UI hit test and what canvases draw.
#include "engine/ui/UiSystem.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;
using UiSystemTest = UiTest;

// The boxes span -300 to 300, -100 to 100 and 0 to 200 across, so x = 50 lies in all three, -250
// only in "Back" and 500 in none. Hits come in reverse drawing order: a child is in front of its
// parent, and a later sibling is in front of an earlier one with its whole subtree.
TEST_F(UiSystemTest, HitsEveryElementUnderThePointFrontMostFirst) {
  GameObject& canvas = MakeCanvas();
  Image& back = Box(canvas, "Back", {}, {600.0f, 600.0f});
  Box(back.GetGameObject(), "Child", {}, {200.0f, 200.0f});
  Box(canvas, "Later Sibling", {100.0f, 0.0f}, {200.0f, 200.0f});
  EXPECT_EQ(HitNames({50.0f, 0.0f}), (Names{"Later Sibling", "Child", "Back"}));
  EXPECT_EQ(HitNames({-250.0f, 0.0f}), (Names{"Back"}));
  EXPECT_EQ(HitNames({500.0f, 0.0f}), Names{});
}

// The canvases are made in an order that matches neither expected result, so creation order cannot
// pass for sorting. Changing 10 to -5 must count at the next raycast, which puts "Top" behind -1.
TEST_F(UiSystemTest, CanvasesAreInFrontByTheirSortingOrder) {
  GameObject& top = MakeCanvas(10);
  GameObject& bottom = MakeCanvas(-1);
  GameObject& middle = MakeCanvas(0);
  Box(top, "Top", {}, {100.0f, 100.0f});
  Box(bottom, "Bottom", {}, {100.0f, 100.0f});
  Box(middle, "Middle", {}, {100.0f, 100.0f});
  EXPECT_EQ(HitNames({}), (Names{"Top", "Middle", "Bottom"}));
  top.GetComponent<Canvas>()->SetSortingOrder(-5);
  EXPECT_EQ(HitNames({}), (Names{"Middle", "Bottom", "Top"}));
}

// Everything here is centred on the same point, so an element can be absent from the result only
// because it was filtered out, not because the point missed it.
TEST_F(UiSystemTest, OnlyActiveEnabledRaycastTargetsAreHit) {
  GameObject& canvas = MakeCanvas();
  Box(canvas, "Shown", {}, {100.0f, 100.0f});
  Box(canvas, "Not A Target", {}, {100.0f, 100.0f}).SetRaycastTarget(false);
  Box(canvas, "Disabled", {}, {100.0f, 100.0f}).SetEnabled(false);
  Box(canvas, "Hidden", {}, {100.0f, 100.0f}).GetGameObject().SetActive(false);
  auto& label = Element(canvas, "Label", {}, {100.0f, 100.0f}).AddComponent<Text>();
  label.SetText("a label is hit across its whole rectangle");
  // A faded group is still hit: fading is not hiding.
  GameObject& group = Element(canvas, "Group", {}, {100.0f, 100.0f});
  group.AddComponent<CanvasGroup>().SetAlpha(0.0f);
  Box(group, "Faded", {}, {100.0f, 100.0f});
  EXPECT_EQ(HitNames({}), (Names{"Faded", "Label", "Shown"}));
}

// The inner canvas's order of 100 does not lift it over "After": a nested canvas keeps its place
// among its siblings, and only the outer one is sorted against other canvases.
TEST_F(UiSystemTest, ACanvasBelowAnotherIsPartOfIt) {
  GameObject& outer = MakeCanvas(0);
  GameObject& inner = engine.CreateGameObject("Inner", &outer);
  inner.AddComponent<Canvas>().SetSortingOrder(100);
  Box(inner, "Inside", {}, {100.0f, 100.0f});
  Box(outer, "After", {}, {100.0f, 100.0f});
  EXPECT_EQ(HitNames({}), (Names{"After", "Inside"}));
}

class UiDrawingTest : public UiTest {
 protected:
  // Draws a new frame on each call, so changes made since the last one show. `Screen` counts y
  // upwards while surface rows count down, hence the flip: the canvas centre is screen point (160,
  // 90), which is row 89.
  std::uint32_t CentrePixel(const std::string& name, Vector2 canvas = {}) {
    const SurfacePtr frame = Capture(name);
    const Vector2 point = Screen(canvas);
    return Pixel(*frame, static_cast<int>(point.x), 180 - 1 - static_cast<int>(point.y));
  }
};

// "Blue" ends 60 units from the centre and "Red" 150, so the point at 100 sees only "Red".
TEST_F(UiDrawingTest, LaterElementsCoverEarlierOnesAndCanvasesCoverTheWorld) {
  GameObject& canvas = MakeCanvas();
  Box(canvas, "Red", {}, {300.0f, 300.0f}, "#ff0000");
  Box(canvas, "Blue", {}, {120.0f, 120.0f}, "#0000ff");
  EXPECT_EQ(CentrePixel("cover"), 0x0000FFu);
  EXPECT_EQ(CentrePixel("cover-edge", {100.0f, 0.0f}), 0xFF0000u);
}

TEST_F(UiDrawingTest, TheFillAmountShowsTheLeftPart) {
  GameObject& canvas = MakeCanvas();
  Image& bar = Box(canvas, "Bar", {}, {600.0f, 120.0f}, "#00ff00");
  // Half of a bar from -300 to 300 ends at 0, between the two points looked at.
  bar.SetFillAmount(0.5f);
  EXPECT_EQ(CentrePixel("fill-left", {-150.0f, 0.0f}), 0x00FF00u);
  EXPECT_EQ(CentrePixel("fill-right", {150.0f, 0.0f}), 0x000000u);
  // The fill must cut an image with a sprite as well as a plain one. A quarter ends at -150, so
  // -200 is filled and -50 is not.
  bar.SetSprite("White");
  bar.SetFillAmount(0.25f);
  EXPECT_EQ(CentrePixel("fill-sprite-left", {-200.0f, 0.0f}), 0x00FF00u);
  EXPECT_EQ(CentrePixel("fill-sprite-right", {-50.0f, 0.0f}), 0x000000u);
}

TEST_F(UiDrawingTest, GroupAlphaMultipliesIntoEveryChild) {
  GameObject& canvas = MakeCanvas();
  GameObject& outer = Element(canvas, "Outer", {}, {600.0f, 600.0f});
  outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& inner = Element(outer, "Inner", {}, {600.0f, 600.0f});
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Box(inner, "White", {}, {300.0f, 300.0f}, "#ffffffff");
  const std::uint32_t pixel = CentrePixel("groups");
  // 0.5 * 0.5 leaves a quarter of white over black: 255 / 4 is about 64, with 2 levels of room for
  // rounding.
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 64, 2);
}

}  // namespace
}  // namespace engine::testing

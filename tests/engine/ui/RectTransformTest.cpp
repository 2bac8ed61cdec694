/*
 * Checks how anchors, pivot, size and parent give a UI element its rectangle, and how that maps to
 * screen pixels and back. Rectangles are in canvas units, measured from the element's own pivot
 * with y upwards, so x and y are the lower-left corner. The fixture's screen is 320 x 180 pixels
 * and the canvas 1080 units high, so six units make one pixel; most expected numbers follow from
 * that.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class RectTransformTest : public UiTest {
 protected:
  // Compares field by field, so a failure names the side that is off, and allows for float
  // rounding.
  static void ExpectRect(const Rect& rect, Rect expected) {
    EXPECT_FLOAT_EQ(rect.x, expected.x);
    EXPECT_FLOAT_EQ(rect.y, expected.y);
    EXPECT_FLOAT_EQ(rect.width, expected.width);
    EXPECT_FLOAT_EQ(rect.height, expected.height);
  }
};

TEST_F(RectTransformTest, ACanvasIsTheReferenceHeightHighAndAsWideAsTheAspectMakesIt) {
  GameObject& canvas = MakeCanvas();
  ExpectRect(FrameOf(canvas).rect, {-960.0f, -540.0f, 1920.0f, 1080.0f});
  // 180 pixels for 1080 units is 1/6 pixel per unit.
  EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 1.0f / 6.0f);
}

TEST_F(RectTransformTest, AnchorsInACornerKeepTheSizeAndTheDistanceToTheCorner) {
  GameObject& canvas = MakeCanvas();
  // The position and size are given before the anchors change; the numbers stay and are then read
  // relative to the new corner.
  auto& corner = *Element(canvas, "Corner", {-60.0f, -30.0f}, {300.0f, 120.0f}).GetComponent<RectTransform>();
  corner.SetAnchorMin({1.0f, 1.0f});
  corner.SetAnchorMax({1.0f, 1.0f});
  corner.SetPivot({1.0f, 1.0f});
  // With the pivot in the upper-right corner, the whole rectangle lies to the left of and below
  // the origin.
  ExpectRect(corner.GetRect(), {-300.0f, -120.0f, 300.0f, 120.0f});
  // The pivot (the upper-right corner) 60 and 30 units in from the frame's corner.
  const Vector2 pivot = corner.ScreenPosition();
  // 60 and 30 units are 10 and 5 pixels.
  EXPECT_FLOAT_EQ(pivot.x, 320.0f - 10.0f);
  EXPECT_FLOAT_EQ(pivot.y, 180.0f - 5.0f);
  EXPECT_TRUE(corner.ContainsScreenPoint({pivot.x - 1.0f, pivot.y - 1.0f}));
  EXPECT_FALSE(corner.ContainsScreenPoint({pivot.x + 1.0f, pivot.y - 1.0f}));
  // The element is 300 / 6 = 50 pixels wide, so 51 to the left of its right edge is outside.
  EXPECT_FALSE(corner.ContainsScreenPoint({pivot.x - 51.0f, pivot.y - 1.0f}));
}

TEST_F(RectTransformTest, SpreadAnchorsStretchWithTheParent) {
  GameObject& canvas = MakeCanvas();
  // With spread anchors the size is added to the span between them: 1920 - 40 = 1880 wide, and
  // half of 1080 plus 0 = 540 high.
  auto& band = *Element(canvas, "Band", {}, {-40.0f, 0.0f}).GetComponent<RectTransform>();
  band.SetAnchorMin({0.0f, 0.0f});
  band.SetAnchorMax({1.0f, 0.5f});
  ExpectRect(band.GetRect(), {-940.0f, -270.0f, 1880.0f, 540.0f});
  // Takes the full width wanted, not the difference to the anchors' span, and leaves the other
  // axis alone.
  band.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500.0f);
  EXPECT_FLOAT_EQ(band.GetRect().width, 500.0f);
  EXPECT_FLOAT_EQ(band.GetRect().height, 540.0f);
}

TEST_F(RectTransformTest, ChildrenLieInTheirParentsRectangle) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = Element(canvas, "Panel", {300.0f, 0.0f}, {600.0f, 300.0f});
  auto& child = *Element(panel, "Child", {}, {100.0f, 100.0f}).GetComponent<RectTransform>();
  child.SetAnchorMin({0.0f, 0.0f});
  child.SetAnchorMax({0.0f, 0.0f});
  child.SetPivot({0.0f, 0.0f});
  // The panel's lower-left corner is at canvas (0, -150): pixel (160, 65) from below.
  const Vector2 corner = child.ScreenPosition();
  // The canvas centre is pixel (160, 90); 150 units down are 25 pixels, which gives 65.
  EXPECT_FLOAT_EQ(corner.x, 160.0f);
  EXPECT_FLOAT_EQ(corner.y, 65.0f);
  // Without a RectTransform an object fills its parent.
  GameObject& filler = engine.CreateGameObject("Filler", &panel);
  ExpectRect(FrameOf(filler).rect, {-300.0f, -150.0f, 600.0f, 300.0f});
}

TEST_F(RectTransformTest, AWiderFrameShowsMoreAtTheSides) {
  // A second engine with its own 480 x 180 screen, as the fixture's size is fixed. The height
  // still sets the scale, so the width becomes 480 * 6 = 2880 units.
  Engine wide(EngineConfig{std::filesystem::temp_directory_path(), {LUMENHOLD_CONTENT_DIR}},
              std::make_unique<HeadlessPlatform>(1.0 / 60.0, 480, 180));
  GameObject& canvas = wide.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  ExpectRect(FrameOf(canvas).rect, {-1440.0f, -540.0f, 2880.0f, 1080.0f});
  // The reference 1920 x 1080 area stays centred: its lower-left corner is 80 pixels in.
  const Vector2 origin = wide.GetInput().ReferencePointToScreen({0.0f, 0.0f});
  EXPECT_FLOAT_EQ(origin.x, 80.0f);
  EXPECT_FLOAT_EQ(origin.y, 0.0f);
}

TEST_F(RectTransformTest, ScaleAndRotationActAboutThePivot) {
  GameObject& canvas = MakeCanvas();
  GameObject& box = Element(canvas, "Box", {}, {120.0f, 60.0f});
  box.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  auto& rect = *box.GetComponent<RectTransform>();
  // Scaled by two, the half width is 120 units: 110 is inside and 130 outside.
  EXPECT_TRUE(rect.ContainsScreenPoint(Screen({110.0f, 0.0f})));
  EXPECT_FALSE(rect.ContainsScreenPoint(Screen({130.0f, 0.0f})));
  box.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  // Turned by 90 degrees, the box reaches only 60 units sideways but 120 up and down, so the two
  // answers swap.
  EXPECT_FALSE(rect.ContainsScreenPoint(Screen({110.0f, 0.0f})));
  EXPECT_TRUE(rect.ContainsScreenPoint(Screen({0.0f, 110.0f})));
}

TEST_F(RectTransformTest, AScreenPositionMovesTheAnchoredPosition) {
  GameObject& canvas = MakeCanvas();
  GameObject& stick = Element(canvas, "Stick", {-600.0f, -300.0f}, {300.0f, 300.0f});
  auto& knob = *Element(stick, "Knob", {}, {60.0f, 60.0f}).GetComponent<RectTransform>();
  // A finger 12 pixels right of and 6 above the stick's centre: 72 and 36 units.
  const Vector2 centre = stick.GetComponent<RectTransform>()->ScreenPosition();
  // Takes pixels and stores units from the anchor, which is the stick's centre here, so the knob
  // lands under the finger.
  knob.SetScreenPosition({centre.x + 12.0f, centre.y + 6.0f});
  EXPECT_FLOAT_EQ(knob.AnchoredPosition().x, 72.0f);
  EXPECT_FLOAT_EQ(knob.AnchoredPosition().y, 36.0f);
  // The stick's pivot is its centre too, so the local point equals the knob's anchored position.
  const Vector2 local = stick.GetComponent<RectTransform>()->ScreenToLocalPoint({centre.x + 12.0f, centre.y + 6.0f});
  EXPECT_FLOAT_EQ(local.x, 72.0f);
  EXPECT_FLOAT_EQ(local.y, 36.0f);
}

}  // namespace
}  // namespace engine::testing

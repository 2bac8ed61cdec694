// Sprites drawn through the camera, checked pixel by pixel. The frame is 320 x 180 and
// the camera shows 180 units, so one world unit is one pixel and the world's origin is
// pixel (160, 90); pixel rows count down.
#include "engine/render/SpriteRenderer.h"

#include <vector>

#include "engine/render/Camera.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr std::uint32_t BACKGROUND = 0x102030;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;
constexpr std::uint32_t WHITE = 0xFFFFFF;

class SpriteRendererTest : public RenderTest {
 protected:
  SpriteRendererTest() {
    camera = &engine.CreateGameObject("Camera").AddComponent<Camera>();
    camera->SetOrthographicSize(90.0f);
    camera->SetBackgroundColor(*Color::FromHex("#102030"));
  }

  SpriteRenderer& Add(const std::string& sprite, Vector3 position = {}, const char* color = "#ffffff") {
    auto& renderer = engine.CreateGameObject(sprite).AddComponent<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.SetColor(*Color::FromHex(color));
    renderer.GetTransform().SetLocalPosition(position);
    return renderer;
  }

  Camera* camera = nullptr;
};

TEST_F(SpriteRendererTest, HigherSortingOrderCoversLower) {
  Add("White", {}, "#ff0000").SetSortingOrder(1);
  Add("White", {}, "#0000ff").SetSortingOrder(0);
  EXPECT_EQ(Pixel(*Capture("order"), 160, 90), RED);
}

TEST_F(SpriteRendererTest, SortingLayerComesBeforeOrder) {
  SpriteRenderer& back = Add("White", {}, "#ff0000");
  back.SetSortingOrder(100);
  SpriteRenderer& front = Add("White", {}, "#0000ff");
  front.SetSortingLayer(1);
  EXPECT_EQ(Pixel(*Capture("layer"), 160, 90), BLUE);
}

TEST_F(SpriteRendererTest, EqualKeysKeepTheOrderOfFirstAppearance) {
  SpriteRenderer& first = Add("White", {}, "#ff0000");
  Add("White", {}, "#0000ff");
  EXPECT_EQ(Pixel(*Capture("equal-1"), 160, 90), BLUE);
  // Coming back keeps its place: it does not jump in front.
  first.SetEnabled(false);
  engine.RunFrame();
  first.SetEnabled(true);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Pixel(*Capture("equal-2"), 160, 90), BLUE);
}

TEST_F(SpriteRendererTest, PlacesThePictureByPositionAndPivot) {
  Add("Quarters", {20.0f, 10.0f});
  const SurfacePtr frame = Capture("place");
  // Centred on (180, 80): red upper-left, white lower-right.
  EXPECT_EQ(Pixel(*frame, 175, 75), RED);
  EXPECT_EQ(Pixel(*frame, 185, 75), GREEN);
  EXPECT_EQ(Pixel(*frame, 175, 85), BLUE);
  EXPECT_EQ(Pixel(*frame, 185, 85), WHITE);
  EXPECT_EQ(Pixel(*frame, 169, 80), BACKGROUND);
  EXPECT_EQ(Pixel(*frame, 191, 80), BACKGROUND);
}

struct TurnCase {
  const char* name;
  bool flipX;
  Vector3 rotation;
  std::uint32_t upperLeft;
  std::uint32_t lowerLeft;
};

void PrintTo(const TurnCase& turn, std::ostream* out) { *out << turn.name; }

class SpriteTurnTest : public SpriteRendererTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SpriteTurnTest, FlipsAndTurnsThePicture) {
  SpriteRenderer& sprite = Add("Quarters");
  sprite.SetFlipX(GetParam().flipX);
  sprite.GetTransform().SetLocalEulerAngles(GetParam().rotation);
  const SurfacePtr frame = Capture(GetParam().name);
  EXPECT_EQ(Pixel(*frame, 155, 85), GetParam().upperLeft);
  EXPECT_EQ(Pixel(*frame, 155, 95), GetParam().lowerLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteTurnTest,
                         ::testing::Values(TurnCase{"Upright", false, {}, RED, BLUE},
                                           TurnCase{"FlipX", true, {}, GREEN, WHITE},
                                           // A half turn about the vertical axis mirrors, as the flip does.
                                           TurnCase{"HalfTurnAboutVertical", false, {0.0f, 180.0f, 0.0f}, GREEN, WHITE},
                                           TurnCase{"QuarterTurn", false, {0.0f, 0.0f, 90.0f}, GREEN, RED},
                                           TurnCase{"HalfTurn", false, {0.0f, 0.0f, 180.0f}, WHITE, GREEN},
                                           TurnCase{"FlipAndHalfTurnAboutVertical", true, {0.0f, 180.0f, 0.0f}, RED, BLUE}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteRendererTest, ScaleAndParentsCarryThrough) {
  GameObject& parent = engine.CreateGameObject("Parent");
  parent.GetTransform().SetLocalPosition({-40.0f, 0.0f, 0.0f});
  parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  auto& child = engine.CreateGameObject("Child", &parent).AddComponent<SpriteRenderer>();
  child.SetSprite("White");
  child.GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  // Centre at world -20, 20 units wide: pixels 130..150.
  const SurfacePtr frame = Capture("scale");
  EXPECT_EQ(Pixel(*frame, 131, 90), WHITE);
  EXPECT_EQ(Pixel(*frame, 148, 90), WHITE);
  EXPECT_EQ(Pixel(*frame, 128, 90), BACKGROUND);
  EXPECT_EQ(Pixel(*frame, 152, 90), BACKGROUND);
}

TEST_F(SpriteRendererTest, ColourTintsAndAlphaFades) {
  Add("White", {-20.0f, 0.0f}, "#00ff00");
  Add("White", {20.0f, 0.0f}, "#ffffff80");
  const SurfacePtr frame = Capture("alpha");
  EXPECT_EQ(Pixel(*frame, 140, 90), GREEN);
  // Half of white over the background.
  const std::uint32_t faded = Pixel(*frame, 180, 90);
  EXPECT_NEAR(static_cast<int>(faded >> 16), (0xFF + 0x10) / 2, 2);
  EXPECT_NEAR(static_cast<int>(faded & 0xFF), (0xFF + 0x30) / 2, 2);
}

TEST_F(SpriteRendererTest, VectorPicturesAreRasterizedAtTheirSizeOnScreen) {
  // A 1-unit line in a 10-unit picture, drawn 4 times larger: 4 sharp black columns.
  Add("Line").GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
  const SurfacePtr frame = Capture("sharp");
  const int left = 160 - 20;
  EXPECT_EQ(Pixel(*frame, left + 15, 90), WHITE);
  for (int x = left + 16; x < left + 20; ++x) EXPECT_EQ(Pixel(*frame, x, 90), 0x000000u) << x;
  EXPECT_EQ(Pixel(*frame, left + 20, 90), WHITE);
}

// A sprite keeps the texture it drew; a new picture or a new size must not draw the old one.
TEST_F(SpriteRendererTest, ANewSpriteOrSizeDrawsTheNewPictureNextFrame) {
  SpriteRenderer& sprite = Add("White", {}, "#ffffff");
  EXPECT_EQ(Pixel(*Capture("before"), 160, 90), WHITE);
  sprite.SetSprite("Line");
  sprite.GetTransform().SetLocalScale({4.0f, 4.0f, 1.0f});
  EXPECT_EQ(Pixel(*Capture("line"), 160 - 20 + 17, 90), 0x000000u);
  sprite.GetTransform().SetLocalScale({8.0f, 8.0f, 1.0f});
  // Settled on the new size: a raster of exactly that size, its line 8 pixels wide.
  SurfacePtr frame;
  for (int i = 0; i <= RasterSizing::SETTLE_FRAMES; ++i) frame = Capture("zoomed");
  const int left = 160 - 40;
  EXPECT_EQ(Pixel(*frame, left + 31, 90), WHITE);
  for (int x = left + 32; x < left + 40; ++x) EXPECT_EQ(Pixel(*frame, x, 90), 0x000000u) << x;
}

TEST_F(SpriteRendererTest, ASpriteAssetNamesARegionAPivotAndItsPixelsPerUnit) {
  Add("GreenQuarter");
  // 10 picture pixels at 2 per unit: 5 units from the origin up and to the right.
  const SurfacePtr frame = Capture("region");
  EXPECT_EQ(Pixel(*frame, 162, 87), GREEN);
  EXPECT_EQ(Pixel(*frame, 158, 87), BACKGROUND);
  EXPECT_EQ(Pixel(*frame, 162, 92), BACKGROUND);
  EXPECT_EQ(Pixel(*frame, 166, 87), BACKGROUND);
}

TEST_F(SpriteRendererTest, TheCameraSizeIsHalfTheVisibleHeight) {
  camera->SetOrthographicSize(45.0f);
  camera->GetTransform().SetLocalPosition({10.0f, 0.0f, -10.0f});
  Add("White");
  // Two pixels per unit; the camera's move shifts the world left by 20 pixels.
  const SurfacePtr frame = Capture("zoom");
  EXPECT_EQ(Pixel(*frame, 131, 90), WHITE);
  EXPECT_EQ(Pixel(*frame, 149, 90), WHITE);
  EXPECT_EQ(Pixel(*frame, 129, 90), BACKGROUND);
  EXPECT_EQ(Pixel(*frame, 151, 90), BACKGROUND);
  EXPECT_FLOAT_EQ(camera->VisibleSize().x, 160.0f);
  EXPECT_FLOAT_EQ(camera->VisibleSize().y, 90.0f);
}

TEST_F(SpriteRendererTest, ScreenAndWorldPointsMapBothWays) {
  camera->GetTransform().SetLocalPosition({100.0f, -50.0f, -10.0f});
  const Vector2 screen = camera->WorldToScreenPoint({110.0f, -40.0f, 0.0f});
  EXPECT_FLOAT_EQ(screen.x, 170.0f);
  EXPECT_FLOAT_EQ(screen.y, 100.0f);
  const Vector3 world = camera->ScreenToWorldPoint(screen);
  EXPECT_FLOAT_EQ(world.x, 110.0f);
  EXPECT_FLOAT_EQ(world.y, -40.0f);
}

TEST_F(SpriteRendererTest, WithoutACameraOnlyTheUiIsDrawnOnBlack) {
  camera->SetEnabled(false);
  Add("White");
  EXPECT_EQ(Pixel(*Capture("no-camera"), 160, 90), 0x000000u);
}

TEST_F(SpriteRendererTest, AMissingSpriteDrawsNothingAndIsReportedOnce) {
  Add("NoSuchSprite");
  Add("NoSuchSprite");
  EXPECT_EQ(Pixel(*Capture("missing"), 160, 90), BACKGROUND);
  EXPECT_EQ(logCapture.CountContaining("Sprite 'NoSuchSprite' not found"), 1u);
}

// The order drawn is kept from frame to frame and sorted again: by a few changes (the
// walker passing a prop) and by all of them at once (beyond the few that are cheap).
TEST_F(SpriteRendererTest, ChangedSortingOrdersReorderTheNextFrame) {
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 40; ++i) sprites.push_back(&Add("White", {}, i == 39 ? "#0000ff" : "#ff0000"));
  EXPECT_EQ(Pixel(*Capture("kept-1"), 160, 90), BLUE) << "equal keys: the last to appear is on top";
  sprites.back()->SetSortingOrder(-1);
  EXPECT_EQ(Pixel(*Capture("kept-2"), 160, 90), RED);
  for (int i = 0; i < 40; ++i) sprites[static_cast<std::size_t>(i)]->SetSortingOrder(i == 39 ? 1000 : 100 - i);
  EXPECT_EQ(Pixel(*Capture("kept-3"), 160, 90), BLUE);
  sprites.back()->SetSortingOrder(0);
  sprites.front()->SetColor(*Color::FromHex("#00ff00"));
  EXPECT_EQ(Pixel(*Capture("kept-4"), 160, 90), GREEN) << "the highest order left is the first sprite's";
}

TEST_F(SpriteRendererTest, AMovedSpriteTakesItsPlaceAmongEqualKeysByFirstAppearance) {
  SpriteRenderer& first = Add("White", {}, "#ff0000");
  for (int i = 0; i < 20; ++i) Add("White", {}, i == 19 ? "#0000ff" : "#00ff00");
  EXPECT_EQ(Pixel(*Capture("tie-1"), 160, 90), BLUE);
  first.SetSortingOrder(7);
  EXPECT_EQ(Pixel(*Capture("tie-2"), 160, 90), RED);
  first.SetSortingOrder(0);
  EXPECT_EQ(Pixel(*Capture("tie-3"), 160, 90), BLUE) << "back among its equals, under those that came later";
}

}  // namespace
}  // namespace engine::testing

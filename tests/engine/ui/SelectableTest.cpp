// Navigation between selectables: explicit neighbours, or the nearest in a direction.
#include "engine/ui/Selectable.h"

#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Builds five boxes on one canvas, each 200 x 100 units, and keeps a pointer to each one's
// selectable. The tests change some of them, then ask one for its neighbour or select it, without
// running a frame in between.
class SelectableTest : public UiTest {
 protected:
  // A layout:          [Top]
  //            [Left]          [Right]  [Far Right]
  //                   [Bottom]
  SelectableTest() {
    GameObject& canvas = MakeCanvas();
    top = &Make(canvas, "Top", {0.0f, 300.0f});
    left = &Make(canvas, "Left", {-300.0f, 0.0f});
    right = &Make(canvas, "Right", {300.0f, 0.0f});
    farRight = &Make(canvas, "Far Right", {700.0f, 0.0f});
    bottom = &Make(canvas, "Bottom", {0.0f, -300.0f});
  }
  Selectable& Make(GameObject& canvas, const std::string& name, Vector2 position) {
    return Box(canvas, name, position, {200.0f, 100.0f}).GetGameObject().AddComponent<Selectable>();
  }

  Selectable* top = nullptr;
  Selectable* left = nullptr;
  Selectable* right = nullptr;
  Selectable* farRight = nullptr;
  Selectable* bottom = nullptr;
};

TEST_F(SelectableTest, AutomaticNavigationTakesTheNearestInTheDirection) {
  EXPECT_EQ(left->FindSelectableOnRight(), right);
  EXPECT_EQ(right->FindSelectableOnRight(), farRight);
  EXPECT_EQ(farRight->FindSelectableOnRight(), nullptr);
  EXPECT_EQ(left->FindSelectableOnUp(), top);
  // Plain distance does not decide: "Left" and "Right" are also below "Top" and nearer (about 424
  // units between centres, against 600), but "Bottom" is straight below.
  EXPECT_EQ(top->FindSelectableOnDown(), bottom);
  EXPECT_EQ(right->FindSelectableOnLeft(), left);
}

TEST_F(SelectableTest, NavigationSkipsWhatCannotBeSelected) {
  // "Top" and "Bottom" also lie partly to the right of "Left", so they are taken out too, leaving
  // "Far Right" as the one candidate. Each of the three is ruled out in a different way.
  top->GetGameObject().SetActive(false);
  bottom->SetEnabled(false);
  right->SetInteractable(false);
  EXPECT_EQ(left->FindSelectableOnRight(), farRight);
  EXPECT_EQ(farRight->FindSelectableOnLeft(), left);
  // Mode `None` also stops a selectable from being found by others, not just from finding them.
  farRight->SetNavigationMode(Selectable::Navigation::None);
  EXPECT_EQ(left->FindSelectableOnRight(), nullptr);
}

TEST_F(SelectableTest, ExplicitNeighboursAreTakenAsSet) {
  left->SetNavigationMode(Selectable::Navigation::Explicit);
  // Up comes first and right last. The neighbours contradict the layout on purpose, and a null one
  // stays null instead of falling back to the automatic search.
  left->SetExplicitNeighbours(bottom, nullptr, nullptr, farRight);
  EXPECT_EQ(left->FindSelectableOnUp(), bottom);
  EXPECT_EQ(left->FindSelectableOnRight(), farRight);
  EXPECT_EQ(left->FindSelectableOnDown(), nullptr);
  left->SetNavigationMode(Selectable::Navigation::None);
  EXPECT_EQ(left->FindSelectableOnUp(), nullptr);
}

TEST_F(SelectableTest, SelectingMovesTheOneSelection) {
  left->Select();
  right->Select();
  EXPECT_EQ(engine.GetEventSystem().CurrentSelected(), &right->GetGameObject());
  EXPECT_FALSE(left->IsSelected());
  EXPECT_TRUE(right->IsSelected());
  // Disabling the selected one clears the selection at once; it does not return to "Left".
  right->SetEnabled(false);
  EXPECT_EQ(engine.GetEventSystem().CurrentSelected(), nullptr);
}

}  // namespace
}  // namespace engine::testing

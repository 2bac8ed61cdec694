// The drawing order of depth-sorted sprites: highest in the world first, ties by the
// order of becoming active, a sorter's child sprites right after it, renumbered from 0
// on every sort.
#include "game/story/DepthSorter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "framework/core/FrameworkFixture.h"

namespace {

// Builds small scenes of sprites with sorters, runs DepthSorter::Sort and reads back the sorting
// orders. The list of active sorters is static and outlives an engine object, so the fixture
// resets it before and after each test. AddSorted adds the sprite before the sorter because a
// sorter takes note of its sprites when it wakes. A sorter's own sprite uses up two numbers and
// keeps the second, while each child sprite takes one, which is why lone sorters end on 1, 3, 5.
class DepthSorterTest : public FrameworkTest {
 protected:
  DepthSorterTest() { DepthSorter::Reset(); }
  ~DepthSorterTest() override { DepthSorter::Reset(); }

  // An object with a sprite and a sorter, the sprite added first as in the templates.
  engine::GameObject& AddSorted(const std::string& name, float y) {
    engine::GameObject& object = engine.CreateGameObject(name);
    object.GetTransform().SetPosition({0.0f, y, 0.0f});
    object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<DepthSorter>();
    return object;
  }

  static int OrderOf(const engine::GameObject& object) {
    return object.GetComponent<engine::SpriteRenderer>()->SortingOrder();
  }
};

struct NumberingCase {
  const char* name;
  std::vector<float> heights;  // in the order the sorters become active
  std::vector<int> orders;
};

class DepthSorterNumbering : public DepthSorterTest, public testing::WithParamInterface<NumberingCase> {};

// Results are collected in the order of creation, not of drawing, so {3, 1} means that the second
// object created is drawn behind the first.
TEST_P(DepthSorterNumbering, EachSorterEndsWithTheSecondOfItsTwoNumbers) {
  std::vector<engine::GameObject*> objects;
  for (std::size_t i = 0; i < GetParam().heights.size(); ++i) {
    objects.push_back(&AddSorted("Sorted" + std::to_string(i), GetParam().heights[i]));
  }
  DepthSorter::Sort();
  std::vector<int> orders;
  for (const engine::GameObject* object : objects) orders.push_back(OrderOf(*object));
  EXPECT_EQ(orders, GetParam().orders);
}

// In Mixed, height 7 takes 0 and 1 and keeps 1; the two at height 3 follow in activation order
// with 3 and 5, and -1 ends on 7. Read back in creation order that gives 3, 1, 5, 7.
INSTANTIATE_TEST_SUITE_P(
    Heights, DepthSorterNumbering,
    testing::Values(NumberingCase{"HighFirst", {10.0f, -5.0f}, {1, 3}},
                    NumberingCase{"LowFirst", {-5.0f, 10.0f}, {3, 1}},
                    NumberingCase{"EqualHeightsKeepActivationOrder", {0.0f, 0.0f, 0.0f}, {1, 3, 5}},
                    NumberingCase{"Mixed", {3.0f, 7.0f, 3.0f, -1.0f}, {3, 1, 5, 7}},
                    NumberingCase{"Single", {42.0f}, {1}}),
    [](const testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.name); });

// The first sort puts Second ahead of First. A stable sort that started from that result would
// keep Second ahead once the heights are equal, so the tie has to go back to activation order.
TEST_F(DepthSorterTest, ATieIsBrokenByActivationOrderNotByTheLastSort) {
  engine::GameObject& first = AddSorted("First", 0.0f);
  engine::GameObject& second = AddSorted("Second", 5.0f);
  DepthSorter::Sort();
  ASSERT_EQ(OrderOf(second), 1);
  ASSERT_EQ(OrderOf(first), 3);

  // Second walks down to First's height: the one active first is drawn behind again.
  second.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(first), 1);
  EXPECT_EQ(OrderOf(second), 3);
}

TEST_F(DepthSorterTest, OrdersFollowMovementAndAreRenumberedFromZeroEachSort) {
  engine::GameObject& a = AddSorted("A", 30.0f);
  engine::GameObject& b = AddSorted("B", 20.0f);
  engine::GameObject& c = AddSorted("C", 10.0f);
  DepthSorter::Sort();
  // Sorting again without any movement must give the same numbers; a counter that ran on from the
  // first sort would give 7, 9 and 11.
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(a), 1);
  EXPECT_EQ(OrderOf(b), 3);
  EXPECT_EQ(OrderOf(c), 5);

  a.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(b), 1);
  EXPECT_EQ(OrderOf(c), 3);
  EXPECT_EQ(OrderOf(a), 5);
}

// The tree uses 0 and 1, the crown 2 and the leaf 3, although the leaf hangs one level deeper; the
// stone then uses 4 and 5 and keeps 5.
TEST_F(DepthSorterTest, ChildSpritesAreDrawnRightAfterTheirSorterAndHiddenOnesAreLeftOut) {
  ASSERT_NE(engine.Scenes().LoadScene("SortTree"), nullptr);
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(*engine.FindObject("Tree")), 1);
  EXPECT_EQ(OrderOf(*engine.FindObject("Tree/Crown")), 2);
  EXPECT_EQ(OrderOf(*engine.FindObject("Tree/Branch/Leaf")), 3);
  EXPECT_EQ(OrderOf(*engine.FindObject("Stone")), 5);
  // Inactive when the tree was created: never numbered, even once shown.
  engine::GameObject* fruit = engine.FindObject("Tree")->FindChild("Fruit");
  ASSERT_NE(fruit, nullptr);
  fruit->SetActive(true);
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(*fruit), 77);
}

TEST_F(DepthSorterTest, AChildSpriteDestroyedLaterIsSkipped) {
  engine::GameObject& tree = engine.CreateGameObject("Tree");
  tree.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  tree.AddComponent<engine::SpriteRenderer>();
  engine::GameObject& crown = engine.CreateGameObject("Crown", &tree);
  crown.AddComponent<engine::SpriteRenderer>();
  engine::GameObject& leaf = engine.CreateGameObject("Leaf", &tree);
  leaf.AddComponent<engine::SpriteRenderer>();
  // Added after the children so that both are among the sprites it numbers; destroying the crown
  // later then leaves a gone sprite in what it noted.
  tree.AddComponent<DepthSorter>();
  engine::GameObject& stone = AddSorted("Stone", 0.0f);

  engine.DestroyImmediate(crown);
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(tree), 1);
  // The destroyed crown uses up no number: the leaf follows the tree at once, and the stone takes
  // 3 and 4.
  EXPECT_EQ(OrderOf(leaf), 2);
  EXPECT_EQ(OrderOf(stone), 4);
}

TEST_F(DepthSorterTest, AnInactiveSorterDropsOutAndComesBackLastInActivationOrder) {
  engine::GameObject& a = AddSorted("A", 0.0f);
  engine::GameObject& b = AddSorted("B", 0.0f);
  engine::GameObject& c = AddSorted("C", 0.0f);

  a.SetActive(false);
  ASSERT_EQ(DepthSorter::ActiveElements().size(), 2u);
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(b), 1);
  EXPECT_EQ(OrderOf(c), 3);

  a.SetActive(true);
  const auto& active = DepthSorter::ActiveElements();
  ASSERT_EQ(active.size(), 3u);
  // Coming back puts A behind B and C in the list, so at equal heights it now ends on 5, though it
  // was created first.
  EXPECT_EQ(&active[2]->GetGameObject(), &a);
  DepthSorter::Sort();
  EXPECT_EQ(OrderOf(b), 1);
  EXPECT_EQ(OrderOf(c), 3);
  EXPECT_EQ(OrderOf(a), 5);
}

TEST_F(DepthSorterTest, ADisabledSorterIsNotSortedAndADestroyedOneLeavesTheList) {
  engine::GameObject& tower = AddSorted("Tower", 50.0f);
  engine::GameObject& beast = AddSorted("Beast", 0.0f);
  tower.GetComponent<DepthSorter>()->SetEnabled(false);
  // As the tower zone does while Jonas is inside the tower.
  tower.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(9);
  DepthSorter::Sort();
  // A disabled sorter leaves its sprite's order alone and uses no numbers, so the lower beast
  // starts the count and ends on 1.
  EXPECT_EQ(OrderOf(tower), 9);
  EXPECT_EQ(OrderOf(beast), 1);

  tower.GetComponent<DepthSorter>()->SetEnabled(true);
  engine.DestroyImmediate(beast);
  DepthSorter::Sort();
  ASSERT_EQ(DepthSorter::ActiveElements().size(), 1u);
  EXPECT_EQ(OrderOf(tower), 1);
}

TEST_F(DepthSorterTest, ASorterWithoutItsOwnSpriteIsReportedAndStillNumbersItsChildren) {
  engine::GameObject& group = engine.CreateGameObject("Group");
  group.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
  engine::GameObject& part = engine.CreateGameObject("Part", &group);
  // A value the sort would not give here, so the 0 below shows that the part really was numbered.
  part.AddComponent<engine::SpriteRenderer>().SetSortingOrder(99);
  group.AddComponent<DepthSorter>();
  engine::GameObject& stone = AddSorted("Stone", 0.0f);

  EXPECT_TRUE(log.Contains("DepthSorter: Awake: 'Group' has no sprite renderer!"));
  DepthSorter::Sort();
  // With no sprite of its own the group spends no numbers on itself: the part gets 0, and the
  // stone uses 1 and 2.
  EXPECT_EQ(OrderOf(part), 0);
  EXPECT_EQ(OrderOf(stone), 2);
}

}  // namespace

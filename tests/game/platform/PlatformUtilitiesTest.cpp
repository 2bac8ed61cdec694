// The small utilities: objects removed on chosen platforms, copies of templates as
// children, random picks, a text that follows another, and the editor aid that goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Text.h"
#include "framework/core/GamePlatform.h"
#include "game/platform/ColliderPainter.h"
#include "game/platform/PlatformSpecificObject.h"
#include "game/platform/SceneObjectExtension.h"
#include "game/platform/TextPropertyEqualizer.h"
#include "game/platform/Tuple.h"

namespace {

// Each test builds its own engine on a headless platform and works on real objects in it, so
// removals, copies and followed values are read back from the scene. Some checks look right after
// a call, others run one frame first because the component acts during the frame. The one state
// that outlives a test is the overridden platform, which the fixture puts back. The random pick
// and the pair need no engine and stand outside the fixture.
class PlatformUtilitiesTest : public testing::Test {
 protected:
  // The override is static and would carry over into the next test, so it is cleared even when a
  // test ends early on a failed assertion.
  ~PlatformUtilitiesTest() override { GamePlatform::OverrideCurrentPlatform(Platform::Unknown); }

  // The headless platform is given a step of 1/60 s, so a test does not depend on the speed of the
  // machine.
  engine::Engine engine{
      engine::EngineConfig{std::filesystem::temp_directory_path(), {LUMENHOLD_TEST_DATA_DIR, LUMENHOLD_CONTENT_DIR}},
      std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0)};
};

using Action = PlatformSpecificObject::Action;

struct PlatformCase {
  Platform platform;
  const char* chosen;  // which setting decides
};

class PlatformActions : public PlatformUtilitiesTest, public testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformActions, TheFirstFlagOfThePlatformPicksTheSetting) {
  auto& object = engine.CreateGameObject("Marked").AddComponent<PlatformSpecificObject>();
  // Each setting but the expected one destroys: only the chosen setting keeps the object.
  const std::string chosen = GetParam().chosen;
  // With "steam", for example, only ActionOnSteam is None and the other three are Destroy, so
  // reading any wrong setting gives Destroy and fails the check.
  object.ActionOnEditor = chosen == "editor" ? Action::None : Action::Destroy;
  object.ActionOnSteam = chosen == "steam" ? Action::None : Action::Destroy;
  object.ActionOnMobile = chosen == "mobile" ? Action::None : Action::Destroy;
  object.ActionOnComputer = chosen == "computer" ? Action::None : Action::Destroy;
  // The platform is passed in directly, so this test needs neither an override nor a loaded scene.
  EXPECT_EQ(object.ActionFor(GetParam().platform), Action::None);
}

// The first two cases carry two flags each and fix the order: Editor wins over Android, and Steam
// wins over Linux. The single flags then show which platforms share the mobile and the computer
// setting.
INSTANTIATE_TEST_SUITE_P(Platforms, PlatformActions,
                         testing::Values(PlatformCase{Platform::Editor | Platform::Android, "editor"},
                                         PlatformCase{Platform::Steam | Platform::Linux, "steam"},
                                         PlatformCase{Platform::Android, "mobile"},
                                         PlatformCase{Platform::iOS, "mobile"},
                                         PlatformCase{Platform::Linux, "computer"},
                                         PlatformCase{Platform::Win64, "computer"}),
                         [](const testing::TestParamInfo<PlatformCase>& info) {
                           // Test names must be unique, and "mobile" and "computer" each occur
                           // twice. The index separates them, as in mobile2 and mobile3.
                           return std::string(info.param.chosen) + std::to_string(info.index);
                         });

TEST_F(PlatformUtilitiesTest, APlatformWithNoneOfTheFlagsDoesNothing) {
  auto& object = engine.CreateGameObject("Marked").AddComponent<PlatformSpecificObject>();
  // With all four settings on Destroy, None can only mean that no setting was chosen.
  object.ActionOnEditor = object.ActionOnSteam = object.ActionOnMobile = object.ActionOnComputer = Action::Destroy;
  EXPECT_EQ(object.ActionFor(Platform::Ps4), Action::None);
}

TEST_F(PlatformUtilitiesTest, OnAPhoneTheObjectsForPhonesGoWhenTheirSceneLoads) {
  // The override has to come before the load: the objects are looked up right after it, with no
  // frame run in between.
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  ASSERT_NE(engine.Scenes().LoadScene("PlatformObjects"), nullptr);
  EXPECT_EQ(engine.FindObject("PhoneLess"), nullptr);
  EXPECT_NE(engine.FindObject("DesktopLess"), nullptr);
}

TEST_F(PlatformUtilitiesTest, AChildCopyIsPlacedAtItsParentAndMayTakeItsLayerAndStartHidden) {
  engine::GameObject& parent = engine.CreateGameObject("Shelf");
  parent.SetLayer(9);
  // The two flags are "keep the template's layer" and "start hidden". Here false and true give the
  // parent's layer 9 and an inactive copy; the second call below turns both round and gets the
  // template's layer 3 and an active copy.
  engine::GameObject* copy = SceneObjectExtension::AddChild(engine, &parent, "Lamp", false, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &parent);
  // The template itself stands at (5, 6, 7), as the copy without a parent shows, so zero here
  // means that the position was reset under the parent.
  EXPECT_EQ(copy->GetTransform().LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(copy->GetTransform().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(copy->Layer(), 9);
  EXPECT_EQ(copy->Child(0).Layer(), 3) << "only the copy itself takes the layer";
  EXPECT_FALSE(copy->IsActiveSelf());

  engine::GameObject* kept = SceneObjectExtension::AddChild(engine, &parent, "Lamp", true, false);
  EXPECT_EQ(kept->Layer(), 3);
  EXPECT_TRUE(kept->IsActiveSelf());
}

TEST_F(PlatformUtilitiesTest, ACopyWithoutAParentIsLeftAsMadeEvenWhenAskedToStartHidden) {
  engine::GameObject* copy = SceneObjectExtension::AddChild(engine, nullptr, "Lamp", false, true);
  ASSERT_NE(copy, nullptr);
  // Without a parent the hidden flag has no effect, and the template's own position stays as well.
  EXPECT_TRUE(copy->IsActiveSelf());
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(copy->GetTransform().LocalPosition(), engine::Vector3(5.0f, 6.0f, 7.0f));
  // An unknown template name gives null, so callers have to check the result before they use it.
  EXPECT_EQ(SceneObjectExtension::AddChild(engine, nullptr, "NoSuchTemplate", true, false), nullptr);
}

TEST(SceneObjectExtension, PicksAnElementOfTheListAndNothingFromAnEmptyOne) {
  const std::vector<int> empty;
  EXPECT_EQ(SceneObjectExtension::GetRandomElement(empty), nullptr);
  const std::vector<int> values{3, 5, 7};
  std::vector<bool> picked(values.size(), false);
  // If the three values are equally likely, the chance that a given one is missed in 200 picks is
  // (2/3)^200, about 10^-35, so the test does not fail by bad luck.
  for (int i = 0; i < 200; ++i) {
    const int* element = SceneObjectExtension::GetRandomElement(values);
    ASSERT_NE(element, nullptr);
    // The distance from the start of the list is the index picked. This relies on the pointer
    // leading into the list itself and not to a copy.
    picked[static_cast<std::size_t>(element - values.data())] = true;
  }
  EXPECT_EQ(picked, std::vector<bool>(values.size(), true)) << "every index can come up";
}

TEST(Tuple, KeepsBothValues) {
  const auto pair = Tuple<int, std::string>::New(4, "four");
  EXPECT_EQ(pair.First(), 4);
  EXPECT_EQ(pair.Second(), "four");
}

TEST_F(PlatformUtilitiesTest, ATextFollowsTheSizeAndHeightOfItsTarget) {
  engine::GameObject& target = engine.CreateGameObject("Target");
  auto& targetText = target.AddComponent<engine::Text>();
  targetText.SetFontSize(48);
  target.GetTransform().SetLocalPosition({100.0f, -40.0f, 0.0f});
  engine::GameObject& follower = engine.CreateGameObject("Follower");
  auto& followerText = follower.AddComponent<engine::Text>();
  follower.GetTransform().SetLocalPosition({-20.0f, 10.0f, 5.0f});
  follower.AddComponent<TextPropertyEqualizer>().Target = &targetText;
  engine.RunFrame();
  EXPECT_EQ(followerText.FontSize(), 48);
  // Only the height comes from the target: x stays at -20, y goes from 10 to -40, and z goes from
  // 5 to 0, which is also the target's z.
  EXPECT_EQ(follower.GetTransform().LocalPosition(), engine::Vector3(-20.0f, -40.0f, 0.0f));
}

TEST_F(PlatformUtilitiesTest, TheColliderPainterRemovesItselfAndLeavesItsObject) {
  engine::GameObject& object = engine.CreateGameObject("Wall");
  object.AddComponent<ColliderPainter>();
  // The removal is checked after one full frame, not directly after the component was added.
  engine.RunFrame();
  EXPECT_EQ(object.GetComponent<ColliderPainter>(), nullptr);
  EXPECT_NE(engine.FindObject("Wall"), nullptr);
}

}  // namespace

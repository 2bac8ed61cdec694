// Every act of the story has a scene that comes up whole in a running engine, and the
// acts fit together as Jonas walks them: a passage leads to a spawn point its target
// has, he never arrives inside the zone that would send him back (the two places would
// swap every physics step) or inside furniture, no two zones overlap even when the
// beasts' zones are enlarged for fingers (only one zone is active at a time), and the
// tower's zone keeps more than his width from every other zone (stepping into another
// zone while climbing would end the climb on the wrong side).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/GamePlatform.h"
#include "game/story/Acts.h"
#include "game/story/BaseAct.h"
#include "game/story/SpawnArea.h"
#include "game/story/StoryFixture.h"
#include "game/story/Trigger_Act_2_Lock_Home.h"
#include "game/story/Trigger_ChangeAct.h"
#include "game/story/Trigger_Talk_Beast.h"
#include "game/story/Trigger_TowerClimb.h"
#include "tests/content/ContentProblems.h"
#include "tests/content/LocalizationFile.h"

namespace content_tests {
namespace {

/// The clear floor Jonas's collider keeps from a zone that leads away when he arrives.
constexpr float ARRIVAL_CLEARANCE = 36.0f;

/// An area of the floor in world units: an axis-aligned box (a spawn line is a box
/// without width, a spawn point one without size) or a circle.
struct Shape {
  engine::Vector2 center;
  engine::Vector2 half;
  float radius = 0.0f;
  std::string name;
};

/// The distance between the two outlines; 0 or less where they touch or overlap.
float Gap(const Shape& a, const Shape& b) {
  const float dx = std::max(0.0f, std::fabs(a.center.x - b.center.x) - a.half.x - b.half.x);
  const float dy = std::max(0.0f, std::fabs(a.center.y - b.center.y) - a.half.y - b.half.y);
  return std::hypot(dx, dy) - a.radius - b.radius;
}

Shape ColliderShape(const engine::Collider2D& collider) {
  Shape shape{collider.GetTransform().Position().XY() + collider.Offset(), {}, 0.0f, collider.GetGameObject().Path()};
  if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
    shape.radius = circle->Radius();
  } else if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
    shape.half = box->Size() * 0.5f;
  }
  return shape;
}

/// Where Jonas can be put at a spawn point: its line (two with a second area), or the
/// point itself without an area.
std::vector<Shape> ArrivalLines(const engine::GameObject& spawn) {
  const engine::Vector2 at = spawn.GetTransform().Position().XY();
  const SpawnArea* area = spawn.GetComponent<SpawnArea>();
  if (area == nullptr) return {{at, {}, 0.0f, spawn.Path()}};
  auto line = [&](float from, float to) {
    const float middle = (from + to) * 0.5f;
    const float half = std::fabs(to - from) * 0.5f;
    return area->IsHorizontal ? Shape{{middle, at.y}, {half, 0.0f}, 0.0f, spawn.Path()}
                              : Shape{{at.x, middle}, {0.0f, half}, 0.0f, spawn.Path()};
  };
  std::vector<Shape> lines{line(area->BeginningPoint, area->EndPoint)};
  if (area->EnableSecondaryArea) lines.push_back(line(area->SecondaryBeginningPoint, area->SecondaryEndPoint));
  return lines;
}

std::vector<std::string> ActNames() {
  std::vector<std::string> names;
  for (const auto& [name, act] : EnumNames<Acts>::TABLE) {
    if (act != Acts::None) names.emplace_back(name);
  }
  return names;
}

// Engine lines carry their severity to the sink; framework lines carry it in their tag.
class ActScenesTest : public StoryTest, public testing::WithParamInterface<std::string> {
 protected:
  ActScenesTest() {
    // The beasts' voices and the acts' music are rendered at build time.
    engine.GetResources().SetRoots({LUMENHOLD_CONTENT_DIR, LUMENHOLD_GENERATED_DIR});
    log.Clear();
  }

  /// The act's scene loaded and its object woken as when it is first shown (an act hides
  /// itself when created, so its zones and sprites wake only then); null if it failed.
  engine::GameObject* LoadAct() {
    engine::Scene* scene = engine.Scenes().LoadScene(GetParam());
    if (scene == nullptr || scene->RootCount() != 1) return nullptr;
    engine::GameObject& root = scene->Root(0);
    root.SetActive(true);
    RunFrames(2);
    return &root;
  }

  std::string Problems() const { return problems.Text(); }

  /// The radius of Jonas's collider, from his template.
  float HusbandRadius() {
    engine::SceneLoader loader(engine);
    auto objects = loader.LoadFile("template", "Husband");
    if (!objects || objects->empty()) return 0.0f;
    const auto* collider = objects->front()->GetComponent<engine::CircleCollider2D>();
    return collider != nullptr ? collider->Radius() : 0.0f;
  }

  struct Zone {
    const BaseTrigger* trigger;
    const engine::Collider2D* collider;
  };

  /// Every trigger zone of the act, awake or not.
  static std::vector<Zone> Zones(const engine::GameObject& root) {
    std::vector<BaseTrigger*> triggers;
    root.GetComponentsInChildren(triggers, true);
    std::vector<Zone> zones;
    for (const BaseTrigger* trigger : triggers) {
      zones.push_back({trigger, trigger->GetGameObject().GetComponent<engine::Collider2D>()});
    }
    return zones;
  }

  static std::vector<Shape> ArrivalLinesOf(const engine::GameObject& root) {
    std::vector<Shape> lines;
    if (const engine::GameObject* spawns = root.FindChild("Spawns")) {
      for (std::size_t i = 0; i < spawns->ChildCount(); ++i) {
        for (Shape& line : ArrivalLines(spawns->Child(i))) lines.push_back(std::move(line));
      }
    }
    return lines;
  }

  ContentProblems problems{log};
};

TEST_P(ActScenesTest, ComesUpWithItsActOnARootNamedLikeItAndEverythingItDraws) {
  engine::GameObject* root = LoadAct();
  ASSERT_NE(root, nullptr) << "one root object expected\n" << Problems();
  EXPECT_EQ(root->Name(), GetParam());
  const BaseAct* act = root->GetComponent<BaseAct>();
  ASSERT_NE(act, nullptr) << GetParam() << " has no act component";
  // Without its own limits an act keeps the camera limits of the act before it.
  EXPECT_TRUE(act->UseBoundaries);

  ExpectEverythingItDrawsLoads(engine, *root);
  EXPECT_EQ(Problems(), "");
}

TEST_P(ActScenesTest, EveryArrivalKeepsClearOfTheZonesThatLeadAwayAndOfEverythingSolid) {
  const engine::GameObject* root = LoadAct();
  ASSERT_NE(root, nullptr) << Problems();
  const float radius = HusbandRadius();
  ASSERT_GT(radius, 0.0f);

  std::vector<Shape> leadingAway, solids;
  for (const Zone& zone : Zones(*root)) {
    const bool leads = dynamic_cast<const Trigger_ChangeAct*>(zone.trigger) != nullptr ||
                       dynamic_cast<const Trigger_Act_2_Lock_Home*>(zone.trigger) != nullptr;
    if (leads && zone.collider != nullptr) leadingAway.push_back(ColliderShape(*zone.collider));
  }
  std::vector<engine::Collider2D*> colliders;
  root->GetComponentsInChildren(colliders);
  for (const engine::Collider2D* collider : colliders) {
    if (collider->IsEnabled() && !collider->IsTrigger()) solids.push_back(ColliderShape(*collider));
  }

  for (const Shape& line : ArrivalLinesOf(*root)) {
    for (const Shape& zone : leadingAway) {
      EXPECT_GE(Gap(line, zone) - radius, ARRIVAL_CLEARANCE) << line.name << " is too near " << zone.name;
    }
    for (const Shape& solid : solids) {
      EXPECT_GT(Gap(line, solid), radius) << line.name << " puts him into " << solid.name;
    }
  }
}

// On phones the beasts' zones reach further; these checks wake the act as a phone does.
TEST_P(ActScenesTest, NoTwoZonesOverlapEvenWithTheBeastsZonesEnlargedForFingers) {
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  const engine::GameObject* root = LoadAct();
  ASSERT_NE(root, nullptr) << Problems();
  const std::vector<Zone> zones = Zones(*root);
  for (std::size_t i = 0; i < zones.size(); ++i) {
    for (std::size_t j = i + 1; j < zones.size(); ++j) {
      if (zones[i].collider == nullptr || zones[j].collider == nullptr) continue;
      // The zones of one beast stand in for each other: its act keeps one of them on.
      if (zones[i].trigger->GetGameObject().Parent() == zones[j].trigger->GetGameObject().Parent() &&
          dynamic_cast<const Trigger_Talk_Beast*>(zones[i].trigger) != nullptr) {
        continue;
      }
      const Shape a = ColliderShape(*zones[i].collider);
      const Shape b = ColliderShape(*zones[j].collider);
      EXPECT_GT(Gap(a, b), 0.0f) << a.name << " overlaps " << b.name;
    }
  }
}

TEST_P(ActScenesTest, TheTowerZoneKeepsMoreThanJonassWidthFromEveryOtherZoneEvenOnPhones) {
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  const engine::GameObject* root = LoadAct();
  ASSERT_NE(root, nullptr) << Problems();
  const float width = 2.0f * HusbandRadius();
  const std::vector<Zone> zones = Zones(*root);
  for (const Zone& tower : zones) {
    if (dynamic_cast<const Trigger_TowerClimb*>(tower.trigger) == nullptr || tower.collider == nullptr) continue;
    for (const Zone& other : zones) {
      if (other.trigger == tower.trigger || other.collider == nullptr) continue;
      const Shape shape = ColliderShape(*other.collider);
      EXPECT_GT(Gap(ColliderShape(*tower.collider), shape), width) << shape.name << " is too near the tower";
    }
  }
}

TEST_P(ActScenesTest, EveryPassageLeadsToASpawnPointItsTargetHas) {
  const engine::GameObject* root = LoadAct();
  ASSERT_NE(root, nullptr) << Problems();
  std::vector<Trigger_ChangeAct*> passages;
  root->GetComponentsInChildren(passages, true);
  engine::SceneLoader loader(engine);
  for (const Trigger_ChangeAct* passage : passages) {
    const std::string where = passage->GetGameObject().Path();
    ASSERT_NE(passage->TargetAct, Acts::None) << where << " leads nowhere";
    if (passage->SpawnPosition == SpawnPositions::None) continue;
    const std::string target = NameOf(passage->TargetAct);
    auto objects = loader.LoadFile("scene", target);
    ASSERT_TRUE(objects && !objects->empty()) << where << ": " << target;
    const std::string spawn = "Spawns/Spawn" + NameOf(passage->SpawnPosition);
    const auto found = std::find_if(objects->begin(), objects->end(), [&](const auto& object) {
      return object->Name() == target && object->FindChild(spawn) != nullptr;
    });
    EXPECT_NE(found, objects->end()) << where << " leads to " << target << "/" << spawn << ", which is not there";
  }
}

// The other languages hold the same keys as English (the localization checks see to it).
TEST_P(ActScenesTest, EveryBeastHasLinesUnderItsPrefix) {
  const engine::GameObject* root = LoadAct();
  ASSERT_NE(root, nullptr) << Problems();
  const auto english = ReadWholeFile(std::string(LUMENHOLD_CONTENT_DIR) + "/text/Localization/Localize_English.json");
  ASSERT_TRUE(english.has_value());
  const LocalizationFile texts = ParseLocalization(*english);
  std::vector<Trigger_Talk_Beast*> beasts;
  root->GetComponentsInChildren(beasts, true);
  for (const Trigger_Talk_Beast* beast : beasts) {
    const std::string first = beast->ConversationPrefix() + "1";
    EXPECT_TRUE(texts.texts.contains(first)) << beast->GetGameObject().Path() << " has no line " << first;
  }
}

std::string TestName(const testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Content, ActScenesTest, testing::ValuesIn(ActNames()), TestName);

}  // namespace
}  // namespace content_tests

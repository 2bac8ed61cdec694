/*
 * Checks how an input map turns raw key and pad events into named axes and buttons for a player.
 * Events are injected into the platform, one engine frame runs, and the player found by name is
 * then asked for its values. The earlier tests use the map the fixture's engine already holds,
 * while the last two build maps from broken JSON and from a resource that does not exist. Log
 * lines caught by the fixture show that mistakes are reported without stopping the rest.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine {
namespace {

class InputMapTest : public testing::EngineTest {
 protected:
  InputPlayer& Player() {
    InputPlayer* player = engine.GetInput().FindPlayer("Lumenhold");
    EXPECT_NE(player, nullptr);
    return *player;
  }
  // Injects the events before the frame runs, so the values read afterwards already include them.
  void Frame(std::vector<PlatformEvent> events = {}) {
    for (const PlatformEvent& event : events) engine.GetPlatform().Inject(event);
    engine.RunFrame();
  }
};

TEST_F(InputMapTest, GameMapHasThePlayerAndItsActions) {
  InputPlayer& player = Player();
  ASSERT_NE(player.FindAction("Move Horizontal"), nullptr);
  ASSERT_NE(player.FindAction("Move Vertical"), nullptr);
  ASSERT_NE(player.FindAction("Talk"), nullptr);
  EXPECT_EQ(player.FindAction("Talk")->type, InputAction::Type::Button);
  EXPECT_EQ(logCapture.lines.size(), 0u) << "the game's map loads without a complaint";
}

TEST_F(InputMapTest, KeyboardAxesAreWholeAndOppositeKeysCancel) {
  struct Case {
    std::vector<Key> held;
    float horizontal;
    float vertical;
  };
  // Down and S together give -1, not -2: bindings of one axis do not add up.
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::Right}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::Left, Key::Right}, 0, 0},
      {{Key::W, Key::Left}, -1, 1},
      {{Key::Down, Key::S}, 0, -1},
  };
  for (const Case& c : cases) {
    std::vector<PlatformEvent> down, up;
    for (Key key : c.held) {
      down.push_back(KeyChanged{key, true});
      up.push_back(KeyChanged{key, false});
    }
    Frame(down);
    EXPECT_EQ(Player().GetAxis2D("Move Horizontal", "Move Vertical"), Vector2(c.horizontal, c.vertical)) << c.held.size();
    // Releases the keys, so the next case starts with nothing held.
    Frame(up);
  }
}

TEST_F(InputMapTest, AxisTakesTheStrongestBinding) {
  // The dead zone takes 0.2 off and stretches the rest: (0.6 - 0.2) / 0.8 = 0.5, with the sign
  // kept.
  Frame({PadAxisMoved{0, PadAxis::LeftX, -0.6f}});
  EXPECT_FLOAT_EQ(Player().GetAxis("Move Horizontal"), -0.5f);
  // The stick is still at -0.6, but the key's full 1 is further from zero than -0.5.
  Frame({KeyChanged{Key::D, true}});
  EXPECT_FLOAT_EQ(Player().GetAxis("Move Horizontal"), 1.0f);
  Frame({KeyChanged{Key::D, false}, PadButtonChanged{0, PadButton::DPadUp, true}, PadAxisMoved{0, PadAxis::LeftY, -0.6f}});
  EXPECT_FLOAT_EQ(Player().GetAxis("Move Vertical"), 1.0f) << "d-pad up beats a half stick down";
}

TEST_F(InputMapTest, TalkGoesDownByAnyBinding) {
  Frame({KeyChanged{Key::Return, true}});
  EXPECT_TRUE(Player().GetButtonDown("Talk"));
  Frame();
  EXPECT_FALSE(Player().GetButtonDown("Talk"));
  EXPECT_TRUE(Player().GetButton("Talk"));
  // One binding is let go in the frame another is pressed, so the action reports both edges at
  // once.
  Frame({KeyChanged{Key::Return, false}, PadButtonChanged{2, PadButton::A, true}});
  EXPECT_TRUE(Player().GetButtonDown("Talk"));
  EXPECT_TRUE(Player().GetButtonUp("Talk"));
}

TEST_F(InputMapTest, UnknownNamesWarnOncePerName) {
  InputPlayer& player = Player();
  EXPECT_EQ(player.GetAxis("Jump"), 0.0f);
  // Asked twice so that the count of one below proves the second warning is held back.
  EXPECT_EQ(player.GetAxis("Jump"), 0.0f);
  EXPECT_FALSE(player.GetButtonDown("Talk "));
  EXPECT_FALSE(player.GetButton("Move Horizontal")) << "an axis is not a button";
  EXPECT_EQ(logCapture.CountContaining("'Jump'"), 1u);
  EXPECT_EQ(logCapture.CountContaining("'Talk '"), 1u);
  EXPECT_EQ(logCapture.CountContaining("'Move Horizontal'"), 1u);
  EXPECT_EQ(engine.GetInput().FindPlayer("Nobody"), nullptr);
  EXPECT_EQ(logCapture.CountContaining("no player 'Nobody'"), 1u);
}

TEST_F(InputMapTest, BrokenBindingsAreLoggedAndLeftOut) {
  const auto document = nlohmann::json::parse(R"({"players": [{"name": "P", "actions": [
    {"name": "Go", "type": "Axis", "bindings": [{"negativeKey": "Left", "positiveKey": "Nope"}, {"padAxis": "leftx"},
                                                {"key": "Space"}, {"padAxis": "lefty", "scale": "big"}]},
    {"name": "Fire", "type": "Button", "bindings": [{"padButton": "zz"}, {"key": "F"}]},
    {"name": "Odd", "type": "Trigger", "bindings": []}]}]})");
  InputMap map = InputMap::FromJson(engine.GetInput(), document, "test");
  InputPlayer* player = map.FindPlayer("P");
  ASSERT_NE(player, nullptr);
  // In Go the plain padAxis binding alone survives, and in Fire the F key. Odd is dropped whole,
  // which leaves two actions.
  ASSERT_EQ(player->Actions().size(), 2u);
  EXPECT_EQ(player->FindAction("Go")->bindings.size(), 1u);
  EXPECT_EQ(player->FindAction("Fire")->bindings.size(), 1u);
  EXPECT_EQ(logCapture.CountContaining("no key is called 'Nope'"), 1u);
  EXPECT_EQ(logCapture.CountContaining("no pad button is called 'zz'"), 1u);
  // Bindings are numbered from 1 in the log, so the Space entry is number 3.
  EXPECT_EQ(logCapture.CountContaining("binding 3: an axis binding needs"), 1u);
  EXPECT_EQ(logCapture.CountContaining("'scale' must be a number"), 1u);
  EXPECT_EQ(logCapture.CountContaining("action 'Odd': 'type' must be Axis or Button"), 1u);
}

TEST_F(InputMapTest, MissingMapGivesNoPlayersAndOneError) {
  InputMap map = InputMap::Load(engine.GetInput(), engine.GetResources(), "NoSuchInputMap");
  EXPECT_TRUE(map.Players().empty());
  EXPECT_EQ(logCapture.CountContaining("Input map 'NoSuchInputMap' cannot be read"), 1u);
}

}  // namespace
}  // namespace engine

// A passage to another act: entering opens it with Jonas at the spawn point, and a
// passage that disables game input leaves it off after the act's own show step.
#include "game/story/Trigger_ChangeAct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/story/Act_2_Generic.h"
#include "tests/game/story/JonasFixture.h"

namespace {

constexpr engine::Vector2 IN_CLOSING_PASSAGE{0, 0};
constexpr engine::Vector2 IN_OPEN_PASSAGE{300, 0};
constexpr engine::Vector3 SPAWN_LEFT{600, 0, 0};

class Trigger_ChangeActTest : public JonasTest {
 protected:
  // The husband starts outside both passages, and input is switched on after his spawn, so an
  // input found off later was switched off by the passage.
  Husband& Start() {
    LoadScene("StoryPassages");
    Husband& husband = SpawnHusband({-300, 0});
    InputManager::SetIsGameInputEnabled(true);
    return husband;
  }

  /// The room the passages lead to, loaded and hidden, its left spawn point away from
  /// both passages.
  engine::GameObject& LoadedRoom() {
    engine::GameObject& room = engine.CreateGameObject("Act_2_Top_Right");
    room.AddComponent<Act_2_Generic>();
    engine.CreateGameObject("SpawnLeft", &engine.CreateGameObject("Spawns", &room))
        .GetTransform()
        .SetPosition(SPAWN_LEFT);
    // Hidden last, once the component and spawn point are in place, so that finding the room
    // active afterwards shows that the passage opened it.
    room.SetActive(false);
    return room;
  }

  // Gives the index of the first log line containing the text, or the number of lines when none
  // does. Callers must rule out that second result before they compare positions.
  std::size_t FirstLineWith(const std::string& text) const {
    const auto& lines = log.Lines();
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(text) != std::string::npos; });
    return static_cast<std::size_t>(found - lines.begin());
  }
};

TEST_F(Trigger_ChangeActTest, IntoALoadedActTheSwitchOffWinsOverTheActsShowStep) {
  engine::GameObject& room = LoadedRoom();
  Husband& husband = Start();
  Teleport(husband, IN_CLOSING_PASSAGE);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Right);
  EXPECT_TRUE(room.IsActiveSelf());
  EXPECT_EQ(husband.GetTransform().Position(), SPAWN_LEFT);
  // Opening the act runs its show step, which turns input on, so input is off here only if the
  // passage switches it off after that step.
  EXPECT_FALSE(InputManager::IsGameInputEnabled());
}

TEST_F(Trigger_ChangeActTest, APassageThatKeepsInputLeavesItOn) {
  LoadedRoom();
  Husband& husband = Start();
  Teleport(husband, IN_OPEN_PASSAGE);
  EXPECT_EQ(ActManager::CurrentAct(), Acts::Act_2_Top_Right);
  EXPECT_TRUE(InputManager::IsGameInputEnabled());
  // The final state alone would not reveal input going off and coming back on, so the log must
  // hold no switch-off at all.
  EXPECT_EQ(LogCount("GameInput: False"), 0);
}

TEST_F(Trigger_ChangeActTest, IntoAnActStillToLoadInputGoesOffOnceTheLoadIsAsked) {
  // LoadedRoom() is not called here, so the act has to be loaded and the order is read from the
  // log instead of from a room.
  Husband& husband = Start();
  Teleport(husband, IN_CLOSING_PASSAGE);
  const std::size_t loading = FirstLineWith("ActManager: OpenAct: Starting to load act 'Act_2_Top_Right'!");
  const std::size_t inputOff = FirstLineWith("GameInput: False");
  // A missing line yields the log's size as its index. Without these two checks, a switch-off that
  // was never logged would still count as coming after the load.
  ASSERT_LT(loading, log.Lines().size());
  ASSERT_LT(inputOff, log.Lines().size());
  EXPECT_LT(loading, inputOff);
}

}  // namespace

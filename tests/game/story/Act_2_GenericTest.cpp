// A room of the house without a script: each entry knocks once every beast is heard.
#include "game/story/Act_2_Generic.h"

#include <gtest/gtest.h>

#include "tests/game/story/ActScriptFixture.h"

namespace {

using Act_2_GenericTest = ActScriptTest;

TEST_F(Act_2_GenericTest, EveryEntryKnocksOnceAllSixteenBeastsAreHeard) {
  struct Case {
    int beasts;
    std::vector<std::string> heard;
  };
  for (const Case& c : {Case{0, {}}, Case{15, {}}, Case{16, {"ActScriptKnock"}}, Case{16, {"ActScriptKnock"}}}) {
    SCOPED_TRACE(c.beasts);
    GameManager::ClearTalkedBeasts();
    for (int beast = 0; beast < c.beasts; ++beast) GameManager::TalkToBeast(static_cast<Beasts>(beast));
    const std::vector<Heard> heard = Listen([] { ActManager::OpenAct(Acts::Act_2_Middle_Left, SpawnPositions::None); });
    EXPECT_EQ(ClipsOf(heard), c.heard);
  }
}

}  // namespace

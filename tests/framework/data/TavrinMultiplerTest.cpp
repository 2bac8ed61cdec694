/*
 * Checks how ranks and the progress of their objectives move between a JSON file and the static
 * state of TavrinMultipler. The fixture points the persistent data path at a temporary folder, and
 * a test then loads or initializes a rank, changes it, and compares the state with the exact bytes
 * of the file. Because the state is static it outlives a test, so the fixture tests begin with
 * LoadFromFile or Initialize. The last test goes through the component instead, on a running
 * engine.
 */
#include "framework/data/TavrinMultipler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/FrameworkFixture.h"
#include "framework/core/LogCapture.h"
#include "framework/core/TavrinPaths.h"
#include "framework/core/TempFolder.h"

namespace {

constexpr const char* FIRST_FILE =
    R"({"CurrentRank":1,"Progress":[{"CurrentProgress":0},{"CurrentProgress":0},{"CurrentProgress":0}]})";

class TavrinMultiplerTest : public testing::Test {
 protected:
  // The members declared below are already built when this body runs, so the folder exists before
  // anything is loaded or saved.
  TavrinMultiplerTest() { TavrinPaths::SetPersistentDataPath(data.Path()); }

  std::filesystem::path File() const { return data / TavrinMultipler::FILE_NAME; }
  std::vector<int> Progress() const {
    std::vector<int> progress;
    for (const TavrinProgress* objective : TavrinMultipler::ActiveObjectives()) progress.push_back(objective->CurrentProgress());
    return progress;
  }

  TempFolder data;
  LogCapture log;
};

TEST_F(TavrinMultiplerTest, AFirstStartWritesRankOneWithItsThreeObjectives) {
  TavrinMultipler::LoadFromFile();
  EXPECT_EQ(TavrinMultipler::CurrentRank(), 1);
  EXPECT_EQ(ReadBytes(File()), FIRST_FILE);
  EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
}

TEST_F(TavrinMultiplerTest, ThePlaceholderRankIsCompleteAtOnceAndTheNextHasNoObjectives) {
  TavrinMultipler::LoadFromFile();
  EXPECT_TRUE(TavrinMultipler::IsAllObjectivesCompleted());
  // The placeholder goals are 0, so rank 1 is complete with no progress made. Rank 2 has no
  // objectives, which counts as complete too, and the second call therefore goes on to rank 3.
  EXPECT_TRUE(TavrinMultipler::ProcessToNextRank());
  EXPECT_EQ(TavrinMultipler::CurrentRank(), 2);
  EXPECT_TRUE(TavrinMultipler::ActiveObjectives().empty());
  EXPECT_TRUE(TavrinMultipler::ProcessToNextRank());
  ASSERT_TRUE(TavrinMultipler::SaveToFile());
  EXPECT_EQ(ReadBytes(File()), R"({"CurrentRank":3,"Progress":[]})");

  TavrinMultipler::LoadFromFile();
  EXPECT_EQ(TavrinMultipler::CurrentRank(), 3);
  EXPECT_TRUE(TavrinMultipler::ActiveObjectives().empty());
}

TEST_F(TavrinMultiplerTest, TheFileGivesRankAndProgress) {
  // A fraction is cut off, so 1.7 becomes 1, and the third objective starts at 0 because the file
  // has no entry for it.
  WriteBytes(File(), R"({"CurrentRank":1,"Progress":[{"CurrentProgress":4},{"CurrentProgress":1.7}]})");
  TavrinMultipler::LoadFromFile();
  EXPECT_EQ(TavrinMultipler::CurrentRank(), 1);
  EXPECT_EQ(Progress(), (std::vector<int>{4, 1, 0}));
  ASSERT_TRUE(TavrinMultipler::SaveToFile());
  EXPECT_EQ(ReadBytes(File()),
            R"({"CurrentRank":1,"Progress":[{"CurrentProgress":4},{"CurrentProgress":1},{"CurrentProgress":0}]})");
}

// The rank and progress are what remains after loading the text. The line is a part of the
// expected log, and keptAsBad tells whether the file is set aside under the .bad name.
struct BrokenFile {
  const char* name;
  std::string text;
  int rank;
  std::vector<int> progress;
  const char* line;
  bool keptAsBad;
};

TEST_F(TavrinMultiplerTest, NoFileStopsTheProgram) {
  // Values that can be used survive their broken neighbours: without a rank, rank 1 is taken but
  // the progress of 2 still counts. A rank of 1e30 is limited to the largest int, 2147483647.
  const std::vector<BrokenFile> cases{
      {"no rank", R"({"Progress":[{"CurrentProgress":2}]})", 1, {2, 0, 0}, "CurrentRank == null", false},
      {"longer progress",
       R"({"CurrentRank":1,"Progress":[{"CurrentProgress":1},{"CurrentProgress":2},{"CurrentProgress":3},{"CurrentProgress":4}]})",
       1, {1, 2, 3}, "TavrinMultipler: LoadFromFile: rank 1 has 3 objectives, the progress of 4 is left out!", false},
      {"progress of an undefined rank", R"({"CurrentRank":7,"Progress":[{"CurrentProgress":1}]})", 7, {},
       "rank 7 has 0 objectives", false},
      {"huge rank", R"({"CurrentRank":1e30})", 2147483647, {}, "Progress == null", false},
      {"no progress array", R"({"CurrentRank":1})", 1, {0, 0, 0}, "Progress == null", false},
      {"progress that is no object", R"({"CurrentRank":1,"Progress":[5,{"CurrentProgress":1}]})", 1, {0, 1, 0},
       "TavrinMultipler: LoadFromFile: progress 0 is not an object!", false},
      {"text that does not parse", R"({"CurrentRank":)", 1, {0, 0, 0}, "tavrin_multipler.json.bad", true},
      {"empty file", "", 1, {0, 0, 0}, "tavrin_multipler.json.bad", true},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the old copy and the log makes sure that what is found below comes from this case.
    std::filesystem::remove(data / "tavrin_multipler.json.bad");
    log.Clear();
    WriteBytes(File(), c.text);
    TavrinMultipler::LoadFromFile();
    EXPECT_EQ(TavrinMultipler::CurrentRank(), c.rank);
    EXPECT_EQ(Progress(), c.progress);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(std::filesystem::exists(data / "tavrin_multipler.json.bad"), c.keptAsBad);
    // After a text that does not parse, loading starts again from rank 1 and writes a fresh first
    // file in its place.
    if (c.keptAsBad) {
      EXPECT_EQ(ReadBytes(File()), FIRST_FILE);
    }
  }
  EXPECT_TRUE(TavrinMultipler::ProcessToNextRank());
}

TEST_F(TavrinMultiplerTest, TheRankIsCompletedWhenItsLastOpenObjectiveIs) {
  // Below the placeholders' goal of 0 they are open.
  const std::vector<int> progress{-1, -1, 0};
  TavrinMultipler::Initialize(1, progress);
  int rankCompletions = 0;
  // The event is static while the handler refers to a local counter, so it has to be unsubscribed
  // before this test returns.
  const auto token = TavrinMultipler::OnCurrentRankCompleted.Subscribe([&] { ++rankCompletions; });
  const auto& active = TavrinMultipler::ActiveObjectives();
  EXPECT_FALSE(TavrinMultipler::IsAllObjectivesCompleted());
  EXPECT_FALSE(TavrinMultipler::ProcessToNextRank());

  // This lifts the first objective from -1 to 0, its goal, but the second is still at -1, so the
  // rank stays open.
  active[0]->ProcessProgress(1);
  EXPECT_EQ(rankCompletions, 0);
  active[1]->ProcessProgress(1);
  EXPECT_EQ(rankCompletions, 1);
  // Completing again is no longer listened to.
  active[1]->ProcessProgress(1);
  EXPECT_EQ(rankCompletions, 1);

  // Initializing the rank again listens to each open objective once.
  TavrinMultipler::Initialize(1, progress);
  // The second call would show a doubled subscription: the count must rise by exactly one, from 1
  // to 2.
  TavrinMultipler::Initialize(1, progress);
  active[0]->ProcessProgress(1);
  active[1]->ProcessProgress(1);
  EXPECT_EQ(rankCompletions, 2);
  TavrinMultipler::OnCurrentRankCompleted.Unsubscribe(token);
}

class TavrinMultiplerComponentTest : public FrameworkTest {};

TEST_F(TavrinMultiplerComponentTest, OnlyTheFirstComponentLoadsTheFile) {
  engine.CreateGameObject("Multipler").AddComponent<TavrinMultipler>();
  RunFrames(1);
  EXPECT_EQ(ReadBytes(data / TavrinMultipler::FILE_NAME), FIRST_FILE);

  // With the file gone, a second load would write it again, so its absence at the end proves that
  // the second component did not load.
  std::filesystem::remove(data / TavrinMultipler::FILE_NAME);
  engine.CreateGameObject("Multipler (2)").AddComponent<TavrinMultipler>();
  RunFrames(1);
  EXPECT_TRUE(log.Contains("There is more than one TavrinMultipler objects in the scene! Please be careful!!!"));
  EXPECT_FALSE(std::filesystem::exists(data / TavrinMultipler::FILE_NAME));
}

}  // namespace

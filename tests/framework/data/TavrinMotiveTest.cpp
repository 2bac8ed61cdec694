/*
 * Reads a two-entry table from JSON and checks which motives the random pickers can return. Table
 * supplies the data, and Picks draws often enough to turn random results into a set that can be
 * compared exactly.
 */
#include "framework/data/TavrinMotive.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

namespace {

TavrinMotive Table() {
  std::string error;
  auto motive = TavrinMotive::FromJson(nlohmann::json::parse(R"({"Motives":[
      {"Identifier":"Low","MinimumWeight":0,"MaximumWeight":0.5,
       "MotiveItemList":[{"Position":[1,2,3],"Data":"lamp"}]},
      {"Identifier":"High","MinimumWeight":0.5,"MaximumWeight":1}]})"),
                                       error);
  // An ASSERT cannot be used in a function that returns a value, so a refused table is reported
  // here and an empty one is handed on.
  EXPECT_TRUE(motive) << error;
  return motive.value_or(TavrinMotive());
}

// A negative weight selects the unweighted pick, and a null result is recorded as "none". If two
// motives are equally likely, 200 draws miss one of them with a chance of 2 in 2^200.
std::set<std::string> Picks(const TavrinMotive& motive, float weight) {
  std::set<std::string> picked;
  for (int i = 0; i < 200; ++i) {
    const TavrinMotiveItem* item = weight < 0 ? motive.GetRandomMotive() : motive.GetWeightedRandomMotive(weight);
    picked.insert(item != nullptr ? item->Identifier : "none");
  }
  return picked;
}

TEST(TavrinMotive, ReadsItsTable) {
  const TavrinMotive motive = Table();
  ASSERT_EQ(motive.Motives.size(), 2u);
  ASSERT_EQ(motive.Motives[0].MotiveItemList.size(), 1u);
  EXPECT_EQ(motive.Motives[0].MotiveItemList[0].Position, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(motive.Motives[0].MotiveItemList[0].Data, "lamp");
  EXPECT_EQ(motive.Motives[1].MaximumWeight, 1.0f);
}

TEST(TavrinMotive, PicksAmongTheMotivesWhoseRangeHoldsTheWeight) {
  const TavrinMotive motive = Table();
  EXPECT_EQ(Picks(motive, -1), (std::set<std::string>{"Low", "High"}));
  EXPECT_EQ(Picks(motive, 0.25f), (std::set<std::string>{"Low"}));
  // A float holds 0.5 exactly and both bounds are inclusive, so the weight lies in 0 to 0.5 and in
  // 0.5 to 1.
  EXPECT_EQ(Picks(motive, 0.5f), (std::set<std::string>{"Low", "High"}));
  EXPECT_EQ(Picks(motive, 1.0f), (std::set<std::string>{"High"}));
  EXPECT_EQ(Picks(motive, 1.5f), (std::set<std::string>{"none"}));
  EXPECT_EQ(Picks(TavrinMotive(), -1), (std::set<std::string>{"none"}));
}

TEST(TavrinMotive, ATableWithAWrongTypeIsRefusedByName) {
  std::string error;
  EXPECT_FALSE(TavrinMotive::FromJson(nlohmann::json::parse(R"({"Motives":[{"MotiveItemList":[{"Position":[1,2]}]}]})"),
                                      error));
  EXPECT_EQ(error, "'Position' has the wrong type");
}

}  // namespace

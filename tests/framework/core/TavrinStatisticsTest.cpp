/*
 * Checks the played-time record as exact JSON text and as values read back: unknown members are
 * skipped, a missing time reads as 0, and a wrong type or unparsable text gives no record.
 */
#include "framework/core/TavrinStatistics.h"

#include <gtest/gtest.h>

namespace {

TEST(TavrinStatistics, RecordIsOneCompactMember) {
  TavrinStatistics statistics;
  EXPECT_EQ(statistics.ToJson(), R"({"TotalPlayedSeconds":0.0})");
  statistics.Update(0.1);
  // The text carries the short form 0.1, not the longer decimal expansion of the nearest float.
  EXPECT_EQ(statistics.ToJson(), R"({"TotalPlayedSeconds":0.1})");
  statistics.Update(12.4);
  EXPECT_EQ(statistics.ToJson(), R"({"TotalPlayedSeconds":12.5})");
}

TEST(TavrinStatistics, ReadsThePlayedTimeBack) {
  const auto read = TavrinStatistics::FromJson(R"({"TotalPlayedSeconds":42.25,"Other":true})");
  ASSERT_TRUE(read.has_value());
  EXPECT_FLOAT_EQ(read->TotalPlayedSeconds(), 42.25f);
  EXPECT_FLOAT_EQ(TavrinStatistics::FromJson("{}")->TotalPlayedSeconds(), 0.0f);
  EXPECT_FALSE(TavrinStatistics::FromJson(R"({"TotalPlayedSeconds":"long"})").has_value());
  EXPECT_FALSE(TavrinStatistics::FromJson("not json").has_value());
}

}  // namespace

/*
 * Checks the conversion between text with a UTC offset and system_clock time in both directions. A
 * table drives FromText with accepted and refused texts, and a round trip sends times through
 * ToText and back, whatever time zone the machine uses. Expected times come from Utc, which counts
 * fractions in ticks of 100 ns, the seventh decimal digit.
 */
#include "framework/data/TavrinIsoDateTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;

system_clock::time_point Utc(int year, unsigned month, unsigned day, int hour, int minute, int second, std::int64_t ticks) {
  return time_point_cast<system_clock::duration>(sys_days{std::chrono::year{year} / month / day} + hours{hour} +
                                                 minutes{minute} + seconds{second} + Ticks{ticks});
}

struct TextCase {
  const char* text;
  std::optional<system_clock::time_point> time;
};

TEST(TavrinIsoDateTime, ReadsTheFormWithAnyOffset) {
  // The offset is subtracted to get UTC: 12:30:15 at +02:00 is 10:30:15, and at -01:30 it is
  // 14:00:15.
  const std::vector<TextCase> cases{
      {"2024-05-01T12:30:15.1234567+02:00", Utc(2024, 5, 1, 10, 30, 15, 1234567)},
      {"2024-05-01T12:30:15.5-01:30", Utc(2024, 5, 1, 14, 0, 15, 5000000)},
      {"2024-05-01T12:30:15Z", Utc(2024, 5, 1, 12, 30, 15, 0)},
      {"2024-02-29T00:00:00+00:00", Utc(2024, 2, 29, 0, 0, 0, 0)},
      {"2023-02-29T00:00:00Z", std::nullopt},
      {"2024-05-01T24:00:00Z", std::nullopt},
      {"2024-05-01T12:30:15", std::nullopt},
      {"2024-05-01T12:30:15.Z", std::nullopt},
      {"2024-05-01T12:30:15.12345678Z", std::nullopt},
      {"2024-05-01 12:30:15Z", std::nullopt},
      {"2024-05-01T12:30:15+0200", std::nullopt},
      {"2024-05-01T12:30:15Z ", std::nullopt},
      {"0001-01-01T00:00:00Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TavrinIsoDateTime::FromText(c.text), c.time);
  }
}

TEST(TavrinIsoDateTime, WritesLocalTimeWithItsOffsetAndReadsItBack) {
  // The current time is floored to ticks because FromText refuses an eighth decimal; finer digits
  // could not survive the round trip and the comparison would fail.
  for (const auto time : {Utc(2024, 5, 1, 10, 30, 15, 1234567), Utc(2024, 12, 24, 23, 59, 59, 5000000),
                          Utc(2001, 1, 1, 0, 0, 0, 0),
                          time_point_cast<system_clock::duration>(floor<Ticks>(system_clock::now()))}) {
    const std::string text = TavrinIsoDateTime::ToText(time);
    SCOPED_TRACE(text);
    EXPECT_THAT(text, testing::MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2})"
                                            R"((\.[0-9]*[1-9])?[+-][0-9]{2}:[0-9]{2})"));
    EXPECT_EQ(TavrinIsoDateTime::FromText(text), time);
  }
  // The seconds can be checked without knowing the local offset, since offsets are written in
  // whole minutes.
  EXPECT_THAT(TavrinIsoDateTime::ToText(Utc(2024, 5, 1, 10, 30, 15, 5000000)), testing::HasSubstr(":15.5"));
}

}  // namespace

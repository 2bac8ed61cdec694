/*
 * Checks version parsing, comparison and hashing. Parse returns a new value, reports a wrong
 * number of parts with a fixed style message, and refuses parts that are no 32-bit integers.
 */
#include "framework/core/TavrinVersion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

constexpr const char* STYLE_ERROR =
    "Versioning style is not supported! A valid styling is '{MAJOR}.{MINOR}.{?HOTFIX}.{?BUILD}'";

struct Parsed {
  const char* text;
  TavrinVersion version;
};

TEST(TavrinVersion, ParsesTwoToFourParts) {
  const Parsed cases[] = {
      {"1.2", {1, 2, 0, 0}},
      {"1.2.3", {1, 2, 3, 0}},
      {"1.2.3.4", {1, 2, 3, 4}},
      {" 10 . -2 .+3.2147483647", {10, -2, 3, 2147483647}},
  };
  // Missing parts become 0. Blanks around a part and a leading sign are accepted, so the last case
  // gives 10, -2, 3 and the largest 32-bit value.
  for (const auto& [text, version] : cases) EXPECT_EQ(TavrinVersion().Parse(text), version) << text;
}

TEST(TavrinVersion, ParseLeavesTheValueItIsCalledOnAlone) {
  const TavrinVersion original{5, 6, 7, 8};
  EXPECT_EQ(original.Parse("1.2"), (TavrinVersion{1, 2, 0, 0}));
  EXPECT_EQ(original, (TavrinVersion{5, 6, 7, 8}));
}

TEST(TavrinVersion, RefusesOtherShapesWithTheStyleMessage) {
  for (const char* text : {"1.2.3.4.5", "7", ".", "", "12"}) {
    try {
      TavrinVersion().Parse(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const std::invalid_argument& error) {
      // Bad numbers raise the same exception type, so only the message tells a wrong shape apart.
      EXPECT_STREQ(error.what(), STYLE_ERROR) << text;
    }
  }
}

TEST(TavrinVersion, RefusesPartsThatAreNoNumbers) {
  for (const char* text : {"1..2", "1.", "1.x", "1.2b", "1.+-2", "1.2.3.0x1"}) {
    EXPECT_THROW(TavrinVersion().Parse(text), std::invalid_argument) << text;
  }
  // One above 2147483647. This exception is no subclass of invalid_argument, so callers must
  // handle both.
  EXPECT_THROW(TavrinVersion().Parse("1.2147483648"), std::out_of_range);
}

TEST(TavrinVersion, EqualityComparesAllFourParts) {
  EXPECT_TRUE((TavrinVersion{1, 2, 0, 0}).Equals(TavrinVersion().Parse("1.2")));
  EXPECT_NE((TavrinVersion{1, 2, 0, 1}), TavrinVersion().Parse("1.2"));
  EXPECT_NE((TavrinVersion{1, 2, 3, 0}), (TavrinVersion{1, 2, 0, 3}));
}

// For 1, 2, 3, 4: 397 ^ 2 = 399, times 397 is 158403, ^ 3 = 158400, times 397 is 62884800, ^ 4 =
// 62884804.
TEST(TavrinVersion, HashFollowsTheFixedFormulaAndWraps) {
  // ((((1 * 397) ^ 2) * 397) ^ 3) * 397 ^ 4
  EXPECT_EQ((TavrinVersion{1, 2, 3, 4}).GetHashCode(), ((((1 * 397) ^ 2) * 397 ^ 3) * 397) ^ 4);
  EXPECT_EQ((TavrinVersion{0, 0, 0, 0}).GetHashCode(), 0);
  // 2147483647 * 397 wraps in 32 bits.
  const auto wrapped = static_cast<std::int32_t>(((((2147483647u * 397u) ^ 0u) * 397u) ^ 0u) * 397u);
  EXPECT_EQ((TavrinVersion{2147483647, 0, 0, 0}).GetHashCode(), wrapped);
  EXPECT_EQ((TavrinVersion{-1, 0, 0, 0}).GetHashCode(), static_cast<std::int32_t>(0xFFFFFFFFu * 397u * 397u * 397u));
}

}  // namespace

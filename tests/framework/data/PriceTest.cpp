/*
 * Checks that a price survives the trip through JSON with its member order, and that odd input
 * gives a number instead of an error.
 */
#include "framework/data/Price.h"

#include <gtest/gtest.h>

namespace {

TEST(Price, WritesBothCurrenciesAndReadsThemBack) {
  const Price price{100, 5};
  EXPECT_EQ(price.Serialize().dump(), R"({"CurrencyNormal":100,"CurrencyPremium":5})");
  EXPECT_EQ(Price::Serialize(price), price.Serialize());
  EXPECT_EQ(Price::Deserialize(price.Serialize()), price);
}

TEST(Price, ReadsNumbersTruncatedAndAnythingElseAsZero) {
  using json = nlohmann::ordered_json;
  // Fractions are cut towards zero, so -2.5 gives -2, not -3. 1e12 stops at the 32-bit maximum.
  EXPECT_EQ(Price::Deserialize(json::parse(R"({"CurrencyNormal":7.9,"CurrencyPremium":-2.5})")), (Price{7, -2}));
  EXPECT_EQ(Price::Deserialize(json::parse(R"({"CurrencyNormal":"7"})")), (Price{0, 0}));
  EXPECT_EQ(Price::Deserialize(json::parse(R"({"CurrencyPremium":1e12})")), (Price{0, 2147483647}));
  EXPECT_EQ(Price::Deserialize(json::parse("[1,2]")), (Price{0, 0}));
}

}  // namespace

/*
 * Converts a price to and from a JSON object with one member for each currency.
 */
#include "framework/data/Price.h"

#include "framework/data/TavrinNumbers.h"

namespace {

// Anything but a number under the name counts as 0. Reading a double accepts 5 and 5.0 alike.
std::int32_t Amount(const nlohmann::ordered_json& json, const char* member) {
  if (!json.is_object()) return 0;
  const auto found = json.find(member);
  return found != json.end() && found->is_number() ? TruncatedToInt32(found->get<double>()) : 0;
}

}  // namespace

nlohmann::ordered_json Price::Serialize(const Price& price) {
  return {{"CurrencyNormal", price.CurrencyNormal}, {"CurrencyPremium", price.CurrencyPremium}};
}

Price Price::Deserialize(const nlohmann::ordered_json& json) {
  return {Amount(json, "CurrencyNormal"), Amount(json, "CurrencyPremium")};
}

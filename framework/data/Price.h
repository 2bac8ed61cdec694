#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

/// An amount in the two currencies, with the JSON form
/// {"CurrencyNormal": n, "CurrencyPremium": p}.
struct Price {
  std::int32_t CurrencyNormal = 0;
  std::int32_t CurrencyPremium = 0;

  nlohmann::ordered_json Serialize() const { return Serialize(*this); }
  static nlohmann::ordered_json Serialize(const Price& price);
  /// Each member's number truncated to a 32-bit integer (held to its range); a missing
  /// member, or one that is no number, gives 0.
  static Price Deserialize(const nlohmann::ordered_json& json);

  bool operator==(const Price&) const = default;
};

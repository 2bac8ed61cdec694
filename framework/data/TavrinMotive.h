#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

/// One placed thing of a motive.
struct TavrinMotiveItemObject {
  engine::Vector3 Position;
  std::string Data;
};

/// A motive: what it places, and the range of weights it is picked for.
struct TavrinMotiveItem {
  std::string Identifier;
  float MinimumWeight = 0.0f;
  float MaximumWeight = 0.0f;
  std::vector<TavrinMotiveItemObject> MotiveItemList;
};

/// A table of weighted motives, a data asset made as a configuration file:
/// {"Motives": [{"Identifier": "A", "MinimumWeight": 0, "MaximumWeight": 0.5,
///   "MotiveItemList": [{"Position": [x, y, z], "Data": "..."}]}]}.
class TavrinMotive {
 public:
  std::vector<TavrinMotiveItem> Motives;

  /// A motive picked uniformly; null for an empty table.
  const TavrinMotiveItem* GetRandomMotive() const;
  /// A motive picked uniformly among those whose weight range holds `weight` (both ends
  /// included); null when none does.
  const TavrinMotiveItem* GetWeightedRandomMotive(float weight) const;

  /// The table of a configuration file. Members left out keep their defaults; none, with
  /// `error` naming the member, when one has the wrong type.
  static std::optional<TavrinMotive> FromJson(const nlohmann::json& json, std::string& error);
};

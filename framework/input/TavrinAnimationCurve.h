#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

/// A curve over keys: between two keys a cubic through both with the keys' tangents
/// (a key without tangents takes the slope of its segments, so a curve of bare keys is
/// a line from key to key); before the first key and after the last the end values.
/// An empty curve is 0 everywhere.
///
/// Scene files write it as a list of keys: `[{"time": 0, "value": 0}, {"time": 1,
/// "value": 1, "inTangent": 0, "outTangent": 0}]`.
class TavrinAnimationCurve {
 public:
  struct Key {
    float Time = 0.0f;
    float Value = 0.0f;
    std::optional<float> InTangent;
    std::optional<float> OutTangent;
  };

  TavrinAnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit TavrinAnimationCurve(std::vector<Key> keys);

  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return _keys; }

 private:
  std::vector<Key> _keys;
};

template <>
struct engine::FieldCodec<TavrinAnimationCurve> {
  static bool Read(const nlohmann::json& json, TavrinAnimationCurve& value, FieldReadContext&, std::string& error);
  static nlohmann::json Write(const TavrinAnimationCurve& value, const FieldWriteContext&);
};

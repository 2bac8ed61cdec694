/*
 * Evaluates a curve by finding the two keys around a time and blending them with a cubic Hermite
 * polynomial, and converts curves to and from JSON. The search relies on the constructor's
 * sorting, and reading goes through that constructor too, so keys in a file may stand in any
 * order.
 */
#include "framework/input/TavrinAnimationCurve.h"

#include <algorithm>
#include <utility>

TavrinAnimationCurve::TavrinAnimationCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
  // The stable sort keeps keys of equal time in their given order, which decides the values on
  // either side of a step.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

float TavrinAnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().Time) return _keys.front().Value;
  if (time >= _keys.back().Time) return _keys.back().Value;
  // For a time strictly between the end keys this finds the first later key, so both it and its
  // predecessor exist. At a time shared by several inner keys, the last of them becomes `a`.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& key) { return t < key.Time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.Time - a.Time;
  if (span <= 0.0f) return b.Value;
  const float slope = (b.Value - a.Value) / span;
  // Tangents are value per unit of time; the polynomial runs over `s` from 0 to 1, hence the
  // scaling by `span`.
  const float m0 = a.OutTangent.value_or(slope) * span;
  const float m1 = b.InTangent.value_or(slope) * span;
  const float s = (time - a.Time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Keys (0, 0) and (2, 4) without tangents give m0 = m1 = 4; at time 1, s is 0.5 and the sum is 0
  // + 0.5 + 2 - 0.5 = 2, on the straight line.
  return (2 * s3 - 3 * s2 + 1) * a.Value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.Value + (s3 - s2) * m1;
}

bool engine::FieldCodec<TavrinAnimationCurve>::Read(const nlohmann::json& json, TavrinAnimationCurve& value,
                                                    FieldReadContext&, std::string& error) {
  if (!json.is_array()) {
    error = "expected a list of keys {\"time\", \"value\"[, \"inTangent\", \"outTangent\"]}";
    return false;
  }
  std::vector<TavrinAnimationCurve::Key> keys;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const nlohmann::json& key = json[i];
    // Null for a missing member and for one that is not a number, so a tangent of another type
    // counts as absent.
    const auto number = [&key](const char* name) -> const nlohmann::json* {
      const auto found = key.find(name);
      return found != key.end() && found->is_number() ? &*found : nullptr;
    };
    if (!key.is_object() || number("time") == nullptr || number("value") == nullptr) {
      error = "key " + std::to_string(i) + ": expected numbers \"time\" and \"value\"";
      return false;
    }
    TavrinAnimationCurve::Key read{number("time")->get<float>(), number("value")->get<float>(), {}, {}};
    if (const auto* in = number("inTangent")) read.InTangent = in->get<float>();
    if (const auto* out = number("outTangent")) read.OutTangent = out->get<float>();
    keys.push_back(read);
  }
  // Assigned only once every key has been read, so a failure leaves the old curve in place.
  value = TavrinAnimationCurve(std::move(keys));
  return true;
}

nlohmann::json engine::FieldCodec<TavrinAnimationCurve>::Write(const TavrinAnimationCurve& value, const FieldWriteContext&) {
  nlohmann::json keys = nlohmann::json::array();
  for (const TavrinAnimationCurve::Key& key : value.Keys()) {
    nlohmann::json written{{"time", key.Time}, {"value", key.Value}};
    // An unset tangent is left out, not written as 0, which would read back as a flat tangent.
    if (key.InTangent) written["inTangent"] = *key.InTangent;
    if (key.OutTangent) written["outTangent"] = *key.OutTangent;
    keys.push_back(std::move(written));
  }
  return keys;
}

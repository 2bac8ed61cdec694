#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

/// A JSON number as a 32-bit integer: truncated toward zero and held to the integer's
/// range; not-a-number (what the JSON model gives for a missing member) gives `ifNaN`.
inline std::int32_t TruncatedToInt32(double number, std::int32_t ifNaN = 0) {
  if (std::isnan(number)) return ifNaN;
  constexpr double LOW = std::numeric_limits<std::int32_t>::min();
  constexpr double HIGH = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(number < LOW ? LOW : number > HIGH ? HIGH : number);
}

#pragma once

#include <cstdint>

/// The answers the information screen announces when one of its buttons is pressed.
enum class InformationScreenResults : std::int32_t {
  Ok = 0,
  Cancel = 1,
  Retry = 2,
  Yes = 3,
  No = 4,
};

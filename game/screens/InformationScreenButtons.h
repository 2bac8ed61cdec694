#pragma once

#include <cstdint>

/// The button sets of the information screen: which of its three buttons show, and
/// with which captions.
enum class InformationScreenButtons : std::int32_t {
  None = 0,
  Ok = 1,
  Cancel = 2,
  RetryCancel = 3,
  YesNo = 4,
  YesNoCancel = 5,
};

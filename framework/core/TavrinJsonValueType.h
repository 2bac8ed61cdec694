#pragma once

#include <cstdint>

/// Which field of a `TavrinJsonValue` holds its content.
enum class TavrinJsonValueType : std::int32_t {
  String = 0,
  Number = 1,
  Object = 2,
  Array = 3,
  Boolean = 4,
  Null = 5,
};

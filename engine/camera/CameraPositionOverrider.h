#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// Has the last word on where a follow camera goes: every camera update hands the
/// position it arrived at (after following and boundaries) through its overriders, in
/// ascending `Order`, and takes the result.
class CameraPositionOverrider {
 public:
  virtual ~CameraPositionOverrider() = default;
  /// Lower orders run first; equal orders run in the order they were added.
  virtual int Order() const = 0;
  virtual Vector3 OverridePosition(float deltaSeconds, Vector3 proposed) = 0;
};

}  // namespace engine

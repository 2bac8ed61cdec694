#pragma once

#include "engine/camera/CameraPositionOverrider.h"

/// Keeps the game camera on whole world units: x and y rounded to the nearest whole
/// number (halves to even), z truncated toward zero.
class CamaraPixelPerfectStabilizer final : public engine::CameraPositionOverrider {
 public:
  explicit CamaraPixelPerfectStabilizer(int order) : _order(order) {}

  int Order() const override { return _order; }
  int POOrder() const { return _order; }
  void SetPOOrder(int order) { _order = order; }
  engine::Vector3 OverridePosition(float deltaSeconds, engine::Vector3 proposed) override;

 private:
  int _order;
};

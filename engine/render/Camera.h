#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Affine2.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// An orthographic view of the world from its object's position. The visible height is
/// twice `OrthographicSize` in world units; the visible width follows the aspect of the
/// frame. The first active and enabled camera is the one the world is drawn through.
///
/// Screen points are in pixels of the frame, from its bottom-left corner, y up.
class Camera final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  static void DeclareFields(FieldList<Camera>& fields);

  float OrthographicSize() const { return _orthographicSize; }
  /// Sizes not above zero are refused (logged).
  void SetOrthographicSize(float size);
  Color BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  /// Width over height of the frame (16/9 when there is none yet).
  float Aspect() const;
  /// The world's extent on screen, in world units.
  Vector2 VisibleSize() const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  /// The world point under a screen point, at depth 0.
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  /// World units to frame pixels with y down, as the renderer draws.
  Affine2 WorldToPixels() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _orthographicSize = 5.0f;
  Color _backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Painter;

/// Something a canvas draws in its element's rectangle: an image or a text. Its colour
/// (with alpha) multiplies what it draws, and so does its tint, which selectables set
/// to show their state. A raycast target is found by the UI hit test.
class Graphic : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  /// Keeps the colour, kept within 0..1.
  void SetAlpha(float alpha);
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  bool IsRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  /// Draws into `frame`, its alpha multiplied by `groupAlpha` (the canvas groups above).
  virtual void Draw(Painter& painter, const UiFrame& frame, float groupAlpha) = 0;

 protected:
  template <typename T>
  static void DeclareGraphicFields(FieldList<T>& fields) {
    fields.template Add<Color>("color", &Graphic::_color).template Add<bool>("raycastTarget", &Graphic::_raycastTarget);
  }
  /// The colour to draw with: colour, tint and group alpha together.
  Color DrawColor(float groupAlpha) const;

 private:
  Color _color;
  Color _tint;
  bool _raycastTarget = true;
};

}  // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace engine {

/// The rectangle of a UI element inside its parent's. Each anchor is a point of the
/// parent's rectangle as a fraction of it (0,0 lower-left, 1,1 upper-right); the
/// element's size is the span between its anchors plus `sizeDelta`, so equal anchors
/// give a fixed size and spread anchors stretch with the parent. The pivot (a fraction
/// of the element's own rectangle) sits at the anchored position: the object's local
/// position, measured from the anchors' reference point. The object's rotation and
/// scale turn and size the element about its pivot.
///
/// An object under a canvas without a RectTransform fills its parent.
/// Screen points are frame pixels from the lower-left corner, y up.
class RectTransform final : public Component {
 public:
  using Component::Component;
  static void DeclareFields(FieldList<RectTransform>& fields);

  enum class Axis { Horizontal, Vertical };

  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot) { _pivot = pivot; }
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 sizeDelta) { _sizeDelta = sizeDelta; }
  /// The object's local position, in its parent's units.
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  /// Makes the element `size` units wide (or high), keeping its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Its rectangle in its own units, from its pivot.
  Rect GetRect() const;
  /// Where it is on screen now.
  UiFrame Frame() const;
  /// A screen point in the element's own units (from its pivot).
  Vector2 ScreenToLocalPoint(Vector2 screen) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  /// Where its pivot is on screen; setting it moves the anchored position.
  Vector2 ScreenPosition() const;
  void SetScreenPosition(Vector2 screen);

 private:
  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace engine

#pragma once

#include "engine/math/Affine2.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;
struct FrameSize;

/// Where a UI element is on screen: its rectangle in its own units (y up, origin at
/// its pivot) and the map from those units to frame pixels (y down).
struct UiFrame {
  Affine2 toPixels;
  Rect rect;

  /// Frame pixels (y down) to its own units.
  Vector2 PixelsToLocal(Vector2 pixels) const { return toPixels.Inverse().Apply(pixels); }
  /// Whether a frame pixel (y down) lies on the rectangle.
  bool ContainsPixel(Vector2 pixels) const { return rect.Contains(PixelsToLocal(pixels)); }
};

/// The whole frame as a canvas sees it: `referenceHeight` units high, as wide as the
/// aspect makes it, origin in the middle.
UiFrame CanvasFrame(const FrameSize& size, float referenceHeight);
/// A child's frame inside its parent's: by its RectTransform, or, without one, filling
/// the parent's rectangle. Its transform's rotation and scale turn and size it about
/// its pivot.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
/// The frame of any object under a canvas (the canvas's own for a canvas; the whole
/// frame at canvas scale for an object under none).
UiFrame FrameOf(const GameObject& object);
/// The middle of the object's rectangle in screen pixels as input reports them (origin at
/// the bottom left, y up): where a player's click or tap on it lands.
Vector2 ScreenCentreOf(const GameObject& object);

}  // namespace engine

/*
 * Works out where an element lies by composing frames from the root down: the root's frame comes
 * from the output size, and each child's from its parent's rectangle, its anchors and its
 * transform. FrameOf() climbs to the root and builds the chain on the way back. Nothing is kept,
 * so each call costs as much as the object is deep.
 */
#include "engine/ui/UiFrame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiFrame CanvasFrame(const FrameSize& size, float referenceHeight) {
  UiFrame frame;
  // An output of 3840 by 2160 at reference height 1080 gives scale 2 and a canvas of 1920 by 1080.
  // A height of zero on either side falls back to 1, which avoids a division by zero.
  const float scale = size.height > 0 && referenceHeight > 0.0f ? static_cast<float>(size.height) / referenceHeight : 1.0f;
  const float width = static_cast<float>(size.width) / scale;
  const float height = static_cast<float>(size.height) / scale;
  frame.rect = {-width * 0.5f, -height * 0.5f, width, height};
  frame.toPixels.a = scale;
  // Negative because units go up and pixels go down.
  frame.toPixels.d = -scale;
  frame.toPixels.tx = static_cast<float>(size.width) * 0.5f;
  frame.toPixels.ty = static_cast<float>(size.height) * 0.5f;
  return frame;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
  Vector2 anchorMin{0.0f, 0.0f};
  Vector2 anchorMax{1.0f, 1.0f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta;
  if (const auto* rect = child.GetComponent<RectTransform>()) {
    anchorMin = rect->AnchorMin();
    anchorMax = rect->AnchorMax();
    pivot = rect->Pivot();
    sizeDelta = rect->SizeDelta();
  }
  const Rect& area = parent.rect;
  const Vector2 span = anchorMax - anchorMin;
  // Equal anchors make the span 0, so the delta is the size itself; apart, they stretch. Anchors
  // 0.25 and 0.75 in a parent 400 wide with a delta of -20 give 180.
  const Vector2 size{span.x * area.width + sizeDelta.x, span.y * area.height + sizeDelta.y};
  // The pivot's place between the anchors, to which the transform's position is an offset.
  const Vector2 reference{area.x + (anchorMin.x + span.x * pivot.x) * area.width,
                          area.y + (anchorMin.y + span.y * pivot.y) * area.height};
  Affine2 local = child.GetTransform().LocalMatrix();
  local.tx += reference.x;
  local.ty += reference.y;
  UiFrame frame;
  // Putting the pivot at the origin is what makes rotation and scale turn about it.
  frame.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  frame.toPixels = parent.toPixels * local;
  return frame;
}

UiFrame FrameOf(const GameObject& object) {
  const GameObject* parent = object.Parent();
  const auto* canvas = object.GetComponent<Canvas>();
  // A canvas that is not a root is placed like any other child.
  if (parent == nullptr || (canvas != nullptr && canvas->IsRoot())) {
    const float height = canvas != nullptr ? canvas->ReferenceHeight() : Canvas::DEFAULT_REFERENCE_HEIGHT;
    return CanvasFrame(object.GetEngine().GetRenderer().OutputSize(), height);
  }
  return ChildFrame(FrameOf(*parent), object);
}

Vector2 ScreenCentreOf(const GameObject& object) {
  const UiFrame frame = FrameOf(object);
  const Vector2 pixel = frame.toPixels.Apply(frame.rect.Center());
  return {pixel.x, static_cast<float>(object.GetEngine().GetRenderer().OutputSize().height) - pixel.y};
}

}  // namespace engine

/*
 * Converts between an element's local units, frame pixels (y down) and screen points (y up), and
 * turns requested sizes and positions into stored values. Anchors and size are stored here, the
 * position lives in the object's Transform, and queries go to FrameOf each time rather than to a
 * copy kept here.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

const bool registered = RegisterComponent<RectTransform>("RectTransform");

float FrameHeight(const GameObject& object) {
  return static_cast<float>(object.GetEngine().GetRenderer().OutputSize().height);
}

}  // namespace

void RectTransform::DeclareFields(FieldList<RectTransform>& fields) {
  fields.Add("anchorMin", &RectTransform::_anchorMin)
      .Add("anchorMax", &RectTransform::_anchorMax)
      .Add("pivot", &RectTransform::_pivot)
      .Add("sizeDelta", &RectTransform::_sizeDelta);
}

Vector2 RectTransform::AnchoredPosition() const { return GetTransform().LocalPosition().XY(); }

// Only x and y are replaced; the object's local z is kept.
void RectTransform::SetAnchoredPosition(Vector2 position) {
  const Vector3 local = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({position.x, position.y, local.z});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const GameObject* parent = GetGameObject().Parent();
  const Rect area = parent != nullptr ? FrameOf(*parent).rect : Rect{};
  if (axis == Axis::Horizontal) {
    // With a parent 800 wide and anchors at 0.25 and 0.75 the span is 400, so a size of 500 stores
    // 100. Without a parent the span is zero and the size itself is stored.
    _sizeDelta.x = size - (_anchorMax.x - _anchorMin.x) * area.width;
  } else {
    _sizeDelta.y = size - (_anchorMax.y - _anchorMin.y) * area.height;
  }
}

Rect RectTransform::GetRect() const { return Frame().rect; }

UiFrame RectTransform::Frame() const { return FrameOf(GetGameObject()); }

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screen) const {
  // In a frame 1080 high, screen y 1000 becomes pixel y 80.
  return Frame().PixelsToLocal({screen.x, FrameHeight(GetGameObject()) - screen.y});
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const { return GetRect().Contains(ScreenToLocalPoint(screen)); }

Vector2 RectTransform::ScreenPosition() const {
  const Vector2 pixels = Frame().toPixels.Apply({0.0f, 0.0f});
  return {pixels.x, FrameHeight(GetGameObject()) - pixels.y};
}

void RectTransform::SetScreenPosition(Vector2 screen) {
  const GameObject* parent = GetGameObject().Parent();
  if (parent == nullptr) return;
  // The pivot lands where the parent's map puts the point; the anchored position is
  // that point less the anchors' reference point.
  const Vector2 target = FrameOf(*parent).PixelsToLocal({screen.x, FrameHeight(GetGameObject()) - screen.y});
  // Both points are in the parent's units, so their difference can be added to the anchored
  // position and the anchors' reference point cancels out.
  const Vector2 current = FrameOf(*parent).PixelsToLocal(Frame().toPixels.Apply({0.0f, 0.0f}));
  SetAnchoredPosition(AnchoredPosition() + (target - current));
}

}  // namespace engine

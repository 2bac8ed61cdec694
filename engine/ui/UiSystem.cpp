/*
 * Walks the canvases back to front and hands each active object its frame and accumulated group
 * alpha; drawing and hit testing are two visitors of that one walk, so what is hit agrees in place
 * and order with what is drawn. The registered canvases are sorted anew for each walk. Selectables
 * are only registered here.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {

// Visits a parent before its children and siblings in order, so later objects are drawn over
// earlier ones.
template <typename Visit>
void WalkNode(GameObject& object, const UiFrame& frame, float alpha, const Canvas& canvas, Visit& visit) {
  float groupAlpha = alpha;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* group = dynamic_cast<CanvasGroup*>(&object.ComponentAt(i)); group != nullptr && group->IsEnabled()) {
      // Groups multiply down the tree, 0.5 inside 0.5 giving 0.25, and a group also fades its own
      // object.
      groupAlpha *= group->Alpha();
    }
  }
  visit(object, frame, groupAlpha, canvas);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject& child = object.Child(i);
    // An inactive child takes its whole subtree out of the walk.
    if (!child.IsActiveInHierarchy()) continue;
    WalkNode(child, ChildFrame(frame, child), groupAlpha, canvas, visit);
  }
}

}  // namespace

UiSystem::UiSystem(Renderer& renderer, Resources& resources, Input& input) : _renderer(renderer), _fonts(resources) {
  // A canvas's reference area is 1080 units high and centred: a wider frame shows more
  // at its sides.
  input.SetReferenceToScreen([this](Vector2 point) {
    const FrameSize size = _renderer.OutputSize();
    const float scale = size.height > 0 ? static_cast<float>(size.height) / Canvas::DEFAULT_REFERENCE_HEIGHT : 1.0f;
    const float referenceWidth = Canvas::DEFAULT_REFERENCE_HEIGHT * Canvas::REFERENCE_ASPECT;
    // Distances are scaled from the middle: at a height of 2160, a point 100 units right of the
    // reference centre lands 200 pixels right of the screen's. The callback uses this system,
    // which must live as long as it can be called.
    return Vector2{static_cast<float>(size.width) * 0.5f + (point.x - referenceWidth * 0.5f) * scale, point.y * scale};
  });
}

const std::vector<Canvas*>& UiSystem::OrderedCanvases() {
  // The list is a member that is refilled on each call, so a visitor must not start a second walk
  // while one is looping over it.
  _ordered.clear();
  for (Canvas* canvas : _canvases) {
    if (canvas->IsRoot()) _ordered.push_back(canvas);
  }
  std::sort(_ordered.begin(), _ordered.end(), [](const Canvas* a, const Canvas* b) {
    // Equal sorting orders fall back to the serial, which keeps the order fixed from frame to
    // frame.
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->Serial() < b->Serial();
  });
  return _ordered;
}

template <typename Visit>
void UiSystem::Walk(Visit visit) {
  const FrameSize size = _renderer.OutputSize();
  for (Canvas* canvas : OrderedCanvases()) {
    WalkNode(canvas->GetGameObject(), CanvasFrame(size, canvas->ReferenceHeight()), 1.0f, *canvas, visit);
  }
}

void UiSystem::Draw(Painter& painter) {
  Walk([&painter](GameObject& object, const UiFrame& frame, float alpha, const Canvas&) {
    // Skips this object's graphics only; the walk goes on to its children.
    if (alpha <= 0.0f) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      if (auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i)); graphic != nullptr && graphic->IsEnabled()) {
        graphic->Draw(painter, frame, alpha);
      }
    }
  });
}

void UiSystem::Raycast(Vector2 screen, std::vector<RaycastResult>& results) {
  results.clear();
  // Input counts y from the bottom and frames count it from the top, so at height 1080 a y of 80
  // becomes 1000.
  const Vector2 pixel{screen.x, static_cast<float>(_renderer.OutputSize().height) - screen.y};
  Walk([&](GameObject& object, const UiFrame& frame, float, const Canvas& canvas) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      auto* graphic = dynamic_cast<Graphic*>(&object.ComponentAt(i));
      // Alpha plays no part here, so a faded-out graphic can still be hit.
      if (graphic == nullptr || !graphic->IsEnabled() || !graphic->IsRaycastTarget()) continue;
      if (!frame.ContainsPixel(pixel)) continue;
      results.push_back({object.GetRef(), graphic, canvas.SortingOrder()});
      // One hit per object is enough, even if it has several graphics.
      break;
    }
  });
  // The walk goes back to front, so reversing puts the topmost hit first.
  std::reverse(results.begin(), results.end());
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Serial 0 means none given yet. A canvas that is removed and added again keeps its serial, and
  // so its place among equals.
  if (canvas._serial == 0) canvas._serial = _nextSerial++;
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

void UiSystem::AddSelectable(Selectable& selectable) {
  // Adding twice keeps a single entry.
  if (std::find(_selectables.begin(), _selectables.end(), &selectable) == _selectables.end()) {
    _selectables.push_back(&selectable);
  }
}

void UiSystem::RemoveSelectable(Selectable& selectable) { std::erase(_selectables, &selectable); }

}  // namespace engine

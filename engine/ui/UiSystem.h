#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Canvas;
class GameObject;
class Input;
class Painter;
class Renderer;
class Resources;
class Selectable;

/// One element found by the UI hit test.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  /// The sorting order of its canvas.
  int sortingOrder = 0;
};

/// The UI of all canvases: draws them, finds what lies under a point, and knows the
/// selectables that navigation moves between. Canvases and selectables register
/// themselves while they are active and enabled.
class UiSystem {
 public:
  /// Tells `input` how points of the reference resolution map to the frame.
  UiSystem(Renderer& renderer, Resources& resources, Input& input);

  FontLibrary& Fonts() { return _fonts; }

  /// Every canvas, lower sorting order first, each in hierarchy order.
  void Draw(Painter& painter);
  /// Every active raycast target under a screen point (frame pixels from the lower-left
  /// corner, y up), front-most first. `results` is cleared first; reuse it.
  void Raycast(Vector2 screen, std::vector<RaycastResult>& results);

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddSelectable(Selectable& selectable);
  void RemoveSelectable(Selectable& selectable);
  /// Active and enabled selectables, in the order they became so.
  const std::vector<Selectable*>& Selectables() const { return _selectables; }

 private:
  /// Root canvases in drawing order.
  const std::vector<Canvas*>& OrderedCanvases();
  template <typename Visit>
  void Walk(Visit visit);

  Renderer& _renderer;
  FontLibrary _fonts;
  std::vector<Canvas*> _canvases;
  std::vector<Canvas*> _ordered;
  std::uint64_t _nextSerial = 1;
  std::vector<Selectable*> _selectables;
};

}  // namespace engine

#pragma once

#include "engine/math/Vector2.h"

namespace engine {

/// One pointer's event: the mouse, or a finger.
struct PointerEventData {
  static constexpr int MOUSE = -1;
  /// `MOUSE`, or the finger's id.
  int pointerId = MOUSE;
  /// Frame pixels from the lower-left corner, y up.
  Vector2 position;
};

/// Implemented by components that react to pointers over their UI element. The event
/// system finds, from the front-most element under the pointer up through its parents,
/// the first object with such components, and calls each of them (behaviours only while
/// active and enabled). Every method does nothing unless overridden.
///
/// A click is a press and release on the same object. A handler may change the UI
/// (hide, destroy, load) from inside any of these.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& /*pointer*/) {}
  virtual void OnPointerExit(const PointerEventData& /*pointer*/) {}
  virtual void OnPointerDown(const PointerEventData& /*pointer*/) {}
  virtual void OnPointerUp(const PointerEventData& /*pointer*/) {}
  virtual void OnPointerClick(const PointerEventData& /*pointer*/) {}
};

}  // namespace engine

#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class GameObject;
class Input;

/// Turns the pointers of the input state (the mouse, each finger) into pointer events
/// on the UI, and keeps the one selected element.
///
/// Each frame, after the input state is made: the front-most raycast target under each
/// pointer decides which object it is over (the first object up from it with pointer
/// handlers); entering and leaving, pressing, releasing and clicking are delivered to
/// that object's handlers. Pressing selects the selectable pressed, or clears the
/// selection when the press is elsewhere. A finger is over an element from its touch
/// to its lift. With the mouse acting as a finger, the mouse is handled as a finger.
class EventSystem {
 public:
  EventSystem(Input& input, UiSystem& ui);

  /// The frame's pointer events.
  void Process();

  /// The selected object, or null.
  GameObject* CurrentSelected() const { return _selected.Get(); }
  /// Selects `object` (null clears); its selectable, and the one before, hear of it.
  void SetSelected(GameObject* object);

  /// Whether the pointer (`PointerEventData::MOUSE` or a finger id) is over a raycast
  /// target now.
  bool IsPointerOverUi(int pointerId = PointerEventData::MOUSE);

 private:
  struct Pointer {
    int id = PointerEventData::MOUSE;
    Vector2 position;
    Ref<GameObject> over;
    Ref<GameObject> pressed;
    bool seen = false;
  };

  /// The object whose handlers get the events of a pointer at `screen`.
  GameObject* HandlerUnder(Vector2 screen);
  Pointer& PointerFor(int id);
  void MoveTo(Pointer& pointer, Vector2 screen, bool inside);
  void Press(Pointer& pointer);
  void Release(Pointer& pointer, bool click);

  Input& _input;
  UiSystem& _ui;
  std::vector<Pointer> _pointers;
  std::vector<RaycastResult> _hits;
  Ref<GameObject> _selected;
};

}  // namespace engine

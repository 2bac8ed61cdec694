/*
 * Compares each pointer's new state with what was remembered from the last frame and calls the
 * handlers on the objects concerned. Process drives it: it marks the pointers unseen, updates the
 * mouse and the fingers, then closes and drops those still unseen. MoveTo has to come before
 * Press, because Press takes its target from the object MoveTo stored. Objects are held across
 * frames as Refs, since they can be destroyed between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

bool Listens(Component& component) {
  if (dynamic_cast<PointerHandler*>(&component) == nullptr) return false;
  const auto* behaviour = dynamic_cast<Behaviour*>(&component);
  return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

bool HasHandlers(const GameObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (Listens(object.ComponentAt(i))) return true;
  }
  return false;
}

template <typename Call>
void Deliver(GameObject* target, Call call) {
  if (target == nullptr) return;
  // Handlers may destroy components or the object: take Refs first.
  std::vector<Ref<Component>> listeners;
  for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
    if (Listens(target->ComponentAt(i))) listeners.emplace_back(&target->ComponentAt(i));
  }
  // The check is repeated because an earlier handler may have disabled a later one; a destroyed
  // one comes back null from its Ref.
  for (const Ref<Component>& listener : listeners) {
    Component* component = listener.Get();
    if (component != nullptr && Listens(*component)) call(*dynamic_cast<PointerHandler*>(component));
  }
}

Selectable* SelectableAbove(GameObject* object) {
  for (GameObject* at = object; at != nullptr; at = at->Parent()) {
    if (auto* selectable = at->GetComponent<Selectable>()) return selectable;
  }
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Input& input, UiSystem& ui) : _input(input), _ui(ui) {}

GameObject* EventSystem::HandlerUnder(Vector2 screen) {
  _ui.Raycast(screen, _hits);
  if (_hits.empty()) return nullptr;
  // Just the front-most hit counts: if nothing from it upwards listens, the result is null and
  // elements behind it are not tried.
  for (GameObject* at = _hits.front().gameObject.Get(); at != nullptr; at = at->Parent()) {
    if (HasHandlers(*at)) return at;
  }
  return nullptr;
}

// Adding a pointer can move the vector's storage, so a returned reference is good only until the
// next call that adds one.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& pointer : _pointers) {
    if (pointer.id == id) return pointer;
  }
  _pointers.push_back({});
  _pointers.back().id = id;
  return _pointers.back();
}

void EventSystem::MoveTo(Pointer& pointer, Vector2 screen, bool inside) {
  pointer.position = screen;
  GameObject* now = inside ? HandlerUnder(screen) : nullptr;
  GameObject* before = pointer.over.Get();
  if (now == before) return;
  const PointerEventData data{pointer.id, screen};
  pointer.over = now;
  Deliver(before, [&](PointerHandler& handler) { handler.OnPointerExit(data); });
  Deliver(now, [&](PointerHandler& handler) { handler.OnPointerEnter(data); });
}

void EventSystem::Press(Pointer& pointer) {
  const PointerEventData data{pointer.id, pointer.position};
  GameObject* target = pointer.over.Get();
  // A press away from the selection ends it; a selectable pressed selects itself.
  Selectable* pressedSelectable = SelectableAbove(target);
  // The old selection ends before OnPointerDown is delivered, where a Selectable may take it.
  // Pressing the selected one again leaves it selected.
  if (_selected.Get() != nullptr && (pressedSelectable == nullptr || &pressedSelectable->GetGameObject() != _selected.Get())) {
    SetSelected(nullptr);
  }
  pointer.pressed = target;
  Deliver(target, [&](PointerHandler& handler) { handler.OnPointerDown(data); });
}

void EventSystem::Release(Pointer& pointer, bool click) {
  const PointerEventData data{pointer.id, pointer.position};
  GameObject* pressed = pointer.pressed.Get();
  pointer.pressed = nullptr;
  Deliver(pressed, [&](PointerHandler& handler) { handler.OnPointerUp(data); });
  // The hit test is repeated after OnPointerUp, so what that handler changed counts. Pressing one
  // button and releasing over another gives the first an up event and neither a click.
  if (click && pressed != nullptr && pressed == HandlerUnder(pointer.position)) {
    Deliver(pressed, [&](PointerHandler& handler) { handler.OnPointerClick(data); });
  }
}

void EventSystem::Process() {
  for (Pointer& pointer : _pointers) pointer.seen = false;

  // When the mouse acts as a finger, its old pointer stays unseen and the last loop releases it
  // without a click.
  if (!_input.IsMouseAsTouch()) {
    Pointer& mouse = PointerFor(PointerEventData::MOUSE);
    mouse.seen = true;
    MoveTo(mouse, _input.MousePosition(), _input.HasFocus());
    if (_input.GetMouseButtonDown(MouseButton::Left)) Press(mouse);
    if (_input.GetMouseButtonUp(MouseButton::Left) && !mouse.pressed.IsEmpty()) Release(mouse, true);
  }

  for (std::size_t i = 0; i < _input.TouchCount(); ++i) {
    const Touch& touch = _input.GetTouch(i);
    Pointer& finger = PointerFor(touch.fingerId);
    finger.seen = true;
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began) {
      MoveTo(finger, touch.position, true);
      Press(finger);
      continue;
    }
    if (!lifted) {
      MoveTo(finger, touch.position, true);
      continue;
    }
    // Only the position is updated here, so no new object is entered; up and click come first,
    // then MoveTo sends the exit.
    finger.position = touch.position;
    Release(finger, touch.phase == TouchPhase::Ended);
    MoveTo(finger, touch.position, false);
  }

  // Pointers that went away (a finger lifted last frame, the mouse as a finger now).
  for (Pointer& pointer : _pointers) {
    if (pointer.seen) continue;
    if (!pointer.pressed.IsEmpty()) Release(pointer, false);
    MoveTo(pointer, pointer.position, false);
  }
  std::erase_if(_pointers, [](const Pointer& pointer) { return !pointer.seen; });
}

void EventSystem::SetSelected(GameObject* object) {
  GameObject* previous = _selected.Get();
  if (previous == object) return;
  // Stored before the callbacks, so CurrentSelected already gives the new object inside OnDeselect
  // and OnSelect.
  _selected = object;
  if (previous != nullptr) {
    if (auto* selectable = previous->GetComponent<Selectable>()) selectable->OnDeselect();
  }
  if (object != nullptr) {
    if (auto* selectable = object->GetComponent<Selectable>()) selectable->OnSelect();
  }
}

// Tests the position stored by the last update. A lifted finger is still found until the next
// Process; an unknown id gives false.
bool EventSystem::IsPointerOverUi(int pointerId) {
  for (const Pointer& pointer : _pointers) {
    if (pointer.id == pointerId) {
      _ui.Raycast(pointer.position, _hits);
      return !_hits.empty();
    }
  }
  return false;
}

}  // namespace engine

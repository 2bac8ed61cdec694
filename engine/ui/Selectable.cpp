/*
 * Keeps a control's interaction state, shows it by tinting a graphic, and finds the next control
 * in a direction. Pointer and selection callbacks set flags, and ApplyState turns the flags into
 * one tint. The EventSystem owns the selection: Select and SetInteractable go through it, and it
 * calls back OnSelect and OnDeselect, which set the flag here. Navigation searches the selectables
 * registered with the UI system, a list that OnEnable and OnDisable keep up to date.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

const bool registered = RegisterComponent<Selectable>("Selectable");

/// Pixels (y down) of the frame to screen points (y up) and back are the same flip.
Vector2 Flip(Vector2 point, float frameHeight) { return {point.x, frameHeight - point.y}; }

}  // namespace

void Selectable::DeclareFields(FieldList<Selectable>& fields) { DeclareSelectableFields(fields); }

void Selectable::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  // The control is already marked as not interactable, so the tint set through OnDeselect is the
  // disabled one.
  if (!_interactable && _selected) GetEngine().GetEventSystem().SetSelected(nullptr);
  ApplyState();
}

// The first match wins. A control pressed and released with the pointer still inside shows
// Selected, not Highlighted, if the press selected it.
Selectable::State Selectable::CurrentState() const {
  if (!_interactable) return State::Disabled;
  if (_pointerDown) return State::Pressed;
  if (_selected) return State::Selected;
  if (_pointerInside) return State::Highlighted;
  return State::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  _targetGraphic = graphic;
  ApplyState();
}

void Selectable::ApplyState() {
  Graphic* graphic = _targetGraphic.Get();
  if (graphic == nullptr) return;
  switch (CurrentState()) {
    case State::Normal: graphic->SetTint(_normalColor); break;
    case State::Highlighted: graphic->SetTint(_highlightedColor); break;
    case State::Pressed: graphic->SetTint(_pressedColor); break;
    case State::Selected: graphic->SetTint(_selectedColor); break;
    case State::Disabled: graphic->SetTint(_disabledColor); break;
  }
}

void Selectable::OnEnable() {
  if (_targetGraphic.IsEmpty()) _targetGraphic = GetComponent<Graphic>();
  GetEngine().GetUi().AddSelectable(*this);
  ApplyState();
}

void Selectable::OnDisable() {
  GetEngine().GetUi().RemoveSelectable(*this);
  // Checked first so that disabling this control does not clear another's selection.
  if (_selected) GetEngine().GetEventSystem().SetSelected(nullptr);
  // A disabled behaviour gets no pointer events, so the exit and up that would clear these flags
  // may not arrive.
  _pointerInside = false;
  _pointerDown = false;
  ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  _pointerInside = true;
  ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  _pointerInside = false;
  ApplyState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // Selecting needs navigation as well as an interactable control, but the pressed flag is set
  // either way; CurrentState puts Disabled ahead of it.
  if (_interactable && _navigation != Navigation::None) Select();
  _pointerDown = true;
  ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  _pointerDown = false;
  ApplyState();
}

void Selectable::Select() {
  if (IsActiveAndEnabled()) GetEngine().GetEventSystem().SetSelected(&GetGameObject());
}

void Selectable::OnSelect() {
  _selected = true;
  ApplyState();
}

void Selectable::OnDeselect() {
  _selected = false;
  ApplyState();
}

void Selectable::SetExplicitNeighbours(Selectable* up, Selectable* down, Selectable* left, Selectable* right) {
  _selectOnUp = up;
  _selectOnDown = down;
  _selectOnLeft = left;
  _selectOnRight = right;
}

// The stored neighbour counts only in Explicit mode; Automatic searches by direction instead.
Selectable* Selectable::Explicit(const Ref<Selectable>& neighbour, Vector2 direction) const {
  switch (_navigation) {
    case Navigation::None: return nullptr;
    case Navigation::Explicit: return neighbour.Get();
    case Navigation::Automatic: return FindSelectable(direction);
  }
  return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const { return Explicit(_selectOnUp, {0.0f, 1.0f}); }
Selectable* Selectable::FindSelectableOnDown() const { return Explicit(_selectOnDown, {0.0f, -1.0f}); }
Selectable* Selectable::FindSelectableOnLeft() const { return Explicit(_selectOnLeft, {-1.0f, 0.0f}); }
Selectable* Selectable::FindSelectableOnRight() const { return Explicit(_selectOnRight, {1.0f, 0.0f}); }

Selectable* Selectable::FindSelectable(Vector2 direction) const {
  const Vector2 screenDirection = direction.Normalized();
  if (screenDirection.SquaredLength() == 0.0f) return nullptr;
  const float frameHeight = static_cast<float>(GetEngine().GetRenderer().OutputSize().height);
  const UiFrame frame = FrameOf(GetGameObject());
  // Start from the point of this rectangle's edge that faces the direction.
  const Affine2 toLocal = frame.toPixels.Inverse();
  // Pixels run y down, so the screen direction's y changes sign. A direction has no position, so
  // the frame height plays no part.
  const Vector2 localDirection = toLocal.ApplyToDirection({screenDirection.x, -screenDirection.y});
  const float longest = std::max(std::abs(localDirection.x), std::abs(localDirection.y));
  // The longer component becomes 1 or -1, which puts the start on an edge. In a 200 by 100
  // rectangle, (0.5, 1) starts 50 right of the centre and 50 above it.
  const Vector2 onEdge = longest > 0.0f ? localDirection / longest : Vector2{};
  const Rect& rect = frame.rect;
  const Vector2 localStart{rect.Center().x + rect.width * 0.5f * onEdge.x, rect.Center().y + rect.height * 0.5f * onEdge.y};
  const Vector2 start = Flip(frame.toPixels.Apply(localStart), frameHeight);

  Selectable* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (Selectable* other : GetEngine().GetUi().Selectables()) {
    if (other == this || !other->IsInteractable() || other->_navigation == Navigation::None) continue;
    const UiFrame otherFrame = FrameOf(other->GetGameObject());
    const Vector2 centre = Flip(otherFrame.toPixels.Apply(otherFrame.rect.Center()), frameHeight);
    const Vector2 toOther = centre - start;
    const float along = Vector2::Dot(screenDirection, toOther);
    // Drops what lies behind or exactly sideways, and a centre on the start point, which would
    // divide by zero below.
    if (along <= 0.0f) continue;
    // Nearer and more in line score higher: the cosine over the distance.
    const float score = along / toOther.SquaredLength();
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

}  // namespace engine

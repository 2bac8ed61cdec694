/*
 * Turns key presses into button clicks and selection changes for the form on top of a shared
 * stack. Enabling a form pushes it together with the current selection, and disabling one pops
 * both and restores that selection. Each frame Update lets only the top form act, trying Enter,
 * Escape, Tab and arrows in turn with the selection it read at the start. Button presses by Return
 * or Space on the selected button are delayed through a routine, while the two global targets are
 * pressed at once.
 */
#include "framework/ui/TavrinUIForm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/TavrinScheduler.h"

namespace {

const bool registered = engine::RegisterComponent<TavrinUIForm>("TavrinUIForm");

// Both lists are pushed and popped together, so equal positions belong to the same opening.
struct FormState {
  /// The top one is in charge.
  std::vector<engine::Ref<TavrinUIForm>> activeForms;
  /// What was selected when each form opened; an entry may be empty.
  std::vector<engine::Ref<engine::GameObject>> previouslySelectedObjects;
};

FormState& State() {
  static FormState state;
  return state;
}

// A press is the click a pointer would give the button's object: every button component
// there hears it, since a button's action and its click sound are separate components.
void Press(engine::GameObject& object) {
  for (TavrinButton* button : object.GetComponents<TavrinButton>()) button->OnPointerClick(engine::PointerEventData{});
}

// Real time: a screen that pauses the game (time scale 0) must still react to Return.
engine::Routine PressLater(engine::Ref<engine::GameObject> object) {
  co_await engine::RealSeconds(TavrinUIForm::PRESS_DELAY_SECONDS);
  // The object may have been destroyed during the wait.
  if (object) Press(*object);
}

}  // namespace

void TavrinUIForm::DeclareFields(engine::FieldList<TavrinUIForm>& fields) {
  using T = TavrinUIForm;
  fields.Add("Selectables", &T::Selectables)
      .Add("DefaultSelectable", &T::DefaultSelectable)
      .Add("EnableEnterStrategy", &T::EnableEnterStrategy)
      .Add("AcceptSpaceAsButtonClick", &T::AcceptSpaceAsButtonClick)
      .Add("GlobalEnterTarget", &T::GlobalEnterTarget)
      .Add("EnableEscapeStrategy", &T::EnableEscapeStrategy)
      .Add("GlobalEscapeTarget", &T::GlobalEscapeTarget)
      .Add("EnableTabMoveStrategy", &T::EnableTabMoveStrategy)
      .Add("EnableArrowMoveStrategy", &T::EnableArrowMoveStrategy);
}

void TavrinUIForm::OnEnable() {
  FormState& state = State();
  engine::EventSystem& events = GetEngine().GetEventSystem();
  state.activeForms.emplace_back(this);
  // Read before the selection is changed below; otherwise closing the form would restore its own
  // choice.
  state.previouslySelectedObjects.emplace_back(events.CurrentSelected());
  if (DefaultSelectable) {
    // Captures the reference rather than the form, so the callback does not depend on the form
    // still existing.
    TavrinScheduler::DoAfterEndOfFrame([selectable = DefaultSelectable] {
      if (selectable) selectable->Select();
    });
  } else {
    events.SetSelected(nullptr);
  }
}

// If A opens with X selected and B then opens with Y selected, closing B selects Y again and
// closing A selects X.
void TavrinUIForm::OnDisable() {
  FormState& state = State();
  // Popping an empty vector is undefined behaviour.
  if (state.activeForms.empty()) return;
  state.activeForms.pop_back();
  // Copied before the pop, which destroys the stored entry.
  const engine::Ref<engine::GameObject> previous = state.previouslySelectedObjects.back();
  state.previouslySelectedObjects.pop_back();
  // An empty entry leaves the selection as it is.
  if (previous) GetEngine().GetEventSystem().SetSelected(previous.Get());
}

void TavrinUIForm::Update() {
  const FormState& state = State();
  if (state.activeForms.empty() || state.activeForms.back().Get() != this) return;
  // Read once for all steps. If Tab and an arrow key go down in the same frame, the arrow step
  // still starts from this element, not from the one Tab chose.
  engine::GameObject* selected = GetEngine().GetEventSystem().CurrentSelected();
  if (EnableEnterStrategy && EnterStep(selected)) return;
  if (EnableEscapeStrategy && EscapeStep()) return;
  if (EnableTabMoveStrategy) TabStep(selected);
  if (EnableArrowMoveStrategy) ArrowStep(selected);
}

bool TavrinUIForm::EnterStep(engine::GameObject* selected) {
  if (selected == nullptr) return false;
  const engine::Input& input = GetEngine().GetInput();
  const bool returnDown = input.GetKeyDown(engine::Key::Return);
  // Down, like Return: counting Space while held would press once for every frame.
  const bool spaceDown = AcceptSpaceAsButtonClick && input.GetKeyDown(engine::Key::Space);
  if (!returnDown && !spaceDown) return false;
  if (selected->GetComponent<TavrinButton>() != nullptr) {
    TavrinScheduler::RoutineStart(PressLater(selected));
    return true;
  }
  // Space is left out here: it presses a selected button but does not trigger the global target.
  if (GlobalEnterTarget && returnDown) {
    Press(GlobalEnterTarget->GetGameObject());
    return true;
  }
  return false;
}

bool TavrinUIForm::EscapeStep() {
  if (!GetEngine().GetInput().GetKeyDown(engine::Key::Escape) || !GlobalEscapeTarget) return false;
  Press(GlobalEscapeTarget->GetGameObject());
  return true;
}

// With three elements, Tab goes from 2 to 0 and Shift+Tab from 0 to 2. The -1 of an unlisted
// selection needs no case of its own: Tab makes it 0, and Shift+Tab gives -2, which wraps to 2.
void TavrinUIForm::TabStep(engine::GameObject* selected) {
  const engine::Input& input = GetEngine().GetInput();
  if (!input.GetKeyDown(engine::Key::Tab) || Selectables.empty()) return;
  const int count = static_cast<int>(Selectables.size());
  int index = IndexOf(selected);
  if (input.GetKey(engine::Key::LeftShift)) {
    index = index - 1 < 0 ? count - 1 : index - 1;
  } else {
    index = index + 1 >= count ? 0 : index + 1;
  }
  // An empty entry in the list leaves the selection unchanged for this press.
  if (engine::Selectable* next = Selectables[static_cast<std::size_t>(index)].Get()) next->Select();
}

void TavrinUIForm::ArrowStep(engine::GameObject* selected) {
  const int index = IndexOf(selected);
  if (index < 0) return;
  const engine::Input& input = GetEngine().GetInput();
  // Can be dereferenced because IndexOf returns only positions whose reference is set.
  const engine::Selectable& from = *Selectables[static_cast<std::size_t>(index)];
  engine::Selectable* next = nullptr;
  if (input.GetKeyDown(engine::Key::Up)) {
    next = from.FindSelectableOnUp();
  } else if (input.GetKeyDown(engine::Key::Down)) {
    next = from.FindSelectableOnDown();
  } else if (input.GetKeyDown(engine::Key::Left)) {
    next = from.FindSelectableOnLeft();
  } else if (input.GetKeyDown(engine::Key::Right)) {
    next = from.FindSelectableOnRight();
  }
  if (next != nullptr) next->Select();
}

// Compares owning objects, since the event system reports a game object while the list holds
// components. Empty entries are skipped and the first match wins.
int TavrinUIForm::IndexOf(const engine::GameObject* selected) const {
  if (selected == nullptr) return -1;
  for (std::size_t i = 0; i < Selectables.size(); ++i) {
    if (Selectables[i] && &Selectables[i]->GetGameObject() == selected) return static_cast<int>(i);
  }
  return -1;
}

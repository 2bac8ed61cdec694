#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/TavrinButton.h"

/// Drives a screen from the keyboard: Return (and Space) presses the selected button,
/// Escape presses a chosen button, Tab and Shift+Tab cycle through a list of selectable
/// elements, and the arrow keys follow the elements' navigation links. The selection is
/// the engine UI's one selected element.
///
/// Forms stack: the most recently activated form that is still active is in charge of
/// the keys, and when it closes the element that was selected before it opened is
/// selected again. The stacks assume forms close in the reverse order of opening; a form
/// that closes out of turn pops the top entries all the same.
///
/// Each frame, while in charge, with S the selected element:
/// 1. Enter: with Return (or, with `AcceptSpaceAsButtonClick`, Space) gone down this
///    frame and S a `TavrinButton`, S is pressed 0.25 s of real time later (so a screen
///    that pauses the game still reacts); Return with S another element presses
///    `GlobalEnterTarget` at once. Nothing happens without a selection.
/// 2. Escape: Escape gone down presses `GlobalEscapeTarget` at once.
/// 3. Tab: Tab gone down selects the next element of `Selectables` (the previous one with
///    the left Shift key held), wrapping around; with nothing selected, or a selection not
///    in the list, the first (the last). An empty list selects nothing.
/// 4. Arrows: with S in `Selectables`, the first of Up, Down, Left, Right gone down
///    selects S's navigation neighbour that way, if it has one.
/// The first of steps 1 and 2 that presses something ends the frame's work.
///
/// Presses go through the button's click handler, which acts only while the button is
/// interactable. A form is placed on a screen's objects in the scene; no code refers to it.
class TavrinUIForm final : public engine::Behaviour {
 public:
  static constexpr double PRESS_DELAY_SECONDS = 0.25;

  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<TavrinUIForm>& fields);

  /// The Tab order, and the elements the arrow keys act from.
  std::vector<engine::Ref<engine::Selectable>> Selectables;
  /// Selected at the end of the frame the form opens in; without one the selection is
  /// cleared when it opens.
  engine::Ref<engine::Selectable> DefaultSelectable;
  bool EnableEnterStrategy = true;
  bool AcceptSpaceAsButtonClick = true;
  /// Pressed by Return when the selected element is not a button.
  engine::Ref<TavrinButton> GlobalEnterTarget;
  bool EnableEscapeStrategy = true;
  engine::Ref<TavrinButton> GlobalEscapeTarget;
  bool EnableTabMoveStrategy = true;
  bool EnableArrowMoveStrategy = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool EnterStep(engine::GameObject* selected);
  bool EscapeStep();
  void TabStep(engine::GameObject* selected);
  void ArrowStep(engine::GameObject* selected);
  /// The position of the selected element in `Selectables`, or -1.
  int IndexOf(const engine::GameObject* selected) const;
};

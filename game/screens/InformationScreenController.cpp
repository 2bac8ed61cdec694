/*
 * Fills a message box from a table of button sets and turns a pressed button back into a result
 * through the same table. Initialize stores the requested set in a static, lays out the buttons
 * from its row and shows the box; a click hides the box, looks the row up again and raises the
 * result of that side. The table's columns, the array of button objects and Side all run left,
 * middle, right, and these orders must stay equal.
 */
#include "game/screens/InformationScreenController.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/TLoc.h"
#include "framework/ui/TavrinLocalizer.h"

namespace {

const bool registered = TavrinUIController::Register<InformationScreenController>("InformationScreenController");

using Results = InformationScreenResults;

/// One set's buttons, left to right: the caption key of each visible button (empty for a
/// hidden one) and the result it announces.
struct ButtonSet {
  std::array<std::string, 3> captions;
  std::array<std::optional<Results>, 3> results;
};

const std::array<ButtonSet, 6>& Sets() {
  static const std::string prefix = InformationScreenController::LOCALIZATION_PREFIX;
  // Rows are picked by the numeric value of InformationScreenButtons, so their order must follow
  // the enum: RetryCancel is 3 and takes the fourth row, with Cancel on the left and Retry on the
  // right.
  static const std::array<ButtonSet, 6> sets{{
      {{"", "", ""}, {}},
      {{"", prefix + "Ok", ""}, {std::nullopt, Results::Ok, std::nullopt}},
      {{"", prefix + "Cancel", ""}, {std::nullopt, Results::Cancel, std::nullopt}},
      {{"InformationScreen_Cancel", "", "InformationScreen_Retry"}, {Results::Cancel, std::nullopt, Results::Retry}},
      {{"InformationScreen_No", "", "InformationScreen_Yes"}, {Results::No, std::nullopt, Results::Yes}},
      {{"InformationScreen_Cancel", "InformationScreen_No", "InformationScreen_Yes"},
       {Results::Cancel, Results::No, Results::Yes}},
  }};
  return sets;
}

// Gives null for a value outside the table; a negative one fails the same bound check, because the
// cast to std::size_t makes it very large.
const ButtonSet* SetOf(InformationScreenButtons buttons) {
  const auto index = static_cast<std::size_t>(buttons);
  return index < Sets().size() ? &Sets()[index] : nullptr;
}

// Shared by all instances, so the static ActiveButtons can answer without a box at hand.
InformationScreenButtons& ActiveSet() {
  static InformationScreenButtons active = InformationScreenButtons::None;
  return active;
}

// The caption follows later language changes when its label is localized.
void SetCaption(engine::GameObject& button, const std::string& key) {
  engine::Text* label = button.GetComponentInChildren<engine::Text>(true);
  if (label == nullptr) return;
  label->SetText(TLoc::Get(key));
  if (auto* localizer = label->GetComponent<TavrinLocalizer>()) {
    localizer->Term = key;
    localizer->UpdateLabel();
  }
}

}  // namespace

void InformationScreenController::DeclareFields(engine::FieldList<InformationScreenController>& fields) {
  using T = InformationScreenController;
  fields.Add("Header", &T::Header)
      .Add("Content", &T::Content)
      .Add("ButtonRight", &T::ButtonRight)
      .Add("ButtonMiddle", &T::ButtonMiddle)
      .Add("ButtonLeft", &T::ButtonLeft)
      .Method("LeftButtonClicked", &T::LeftButtonClicked)
      .Method("MiddleButtonClicked", &T::MiddleButtonClicked)
      .Method("RightButtonClicked", &T::RightButtonClicked);
}

void InformationScreenController::Initialize(const std::string& header, const std::string& content,
                                             InformationScreenButtons buttons) {
  if (engine::Text* label = Header.Get()) label->SetText(header);
  if (engine::Text* label = Content.Get()) label->SetText(content);
  ActiveSet() = buttons;
  if (const ButtonSet* set = SetOf(buttons)) {
    const std::array<engine::GameObject*, 3> objects{ButtonLeft.Get(), ButtonMiddle.Get(), ButtonRight.Get()};
    // The test compares before it decrements, so the body sees 2, 1, 0 and the unsigned index
    // never wraps while it is in use.
    for (std::size_t side = objects.size(); side-- > 0;) {
      engine::GameObject* button = objects[side];
      if (button == nullptr) continue;
      const std::string& caption = set->captions[side];
      button->SetActive(!caption.empty());
      if (!caption.empty()) SetCaption(*button, caption);
    }
  }
  GetGameObject().SetActive(true);
  // Must follow the activation above, because buttons that are not active in the hierarchy are
  // left out of the navigation.
  ConnectVisibleButtons();
}

void InformationScreenController::ConnectVisibleButtons() {
  std::vector<engine::Selectable*> visible;
  for (engine::GameObject* button : {ButtonLeft.Get(), ButtonMiddle.Get(), ButtonRight.Get()}) {
    if (button == nullptr || !button->IsActiveInHierarchy()) continue;
    if (auto* selectable = button->GetComponent<engine::Selectable>()) visible.push_back(selectable);
  }
  for (std::size_t i = 0; i < visible.size(); ++i) {
    visible[i]->SetNavigationMode(engine::Selectable::Navigation::Explicit);
    // Neighbours come from the visible list, so with the middle button hidden, left and right lead
    // directly to each other. The two ends get null, so the navigation does not wrap round.
    visible[i]->SetExplicitNeighbours(nullptr, nullptr, i > 0 ? visible[i - 1] : nullptr,
                                      i + 1 < visible.size() ? visible[i + 1] : nullptr);
  }
  if (!visible.empty()) visible.front()->Select();
}

void InformationScreenController::LeftButtonClicked() { Clicked(Side::Left); }
void InformationScreenController::MiddleButtonClicked() { Clicked(Side::Middle); }
void InformationScreenController::RightButtonClicked() { Clicked(Side::Right); }

void InformationScreenController::Clicked(Side side) {
  // Hidden before the result is raised, so a listener that opens the box again from the event does
  // not have it closed by this call.
  CloseScreen();
  const ButtonSet* set = SetOf(ActiveSet());
  if (set == nullptr) return;
  // A side without a result closes the box silently, as the left one does in the Ok set.
  if (const std::optional<Results> result = set->results[static_cast<std::size_t>(side)]) {
    OnInformationScreenClosed.Raise(*result);
  }
}

void InformationScreenController::CloseScreen() { Hide<InformationScreenController>(); }

InformationScreenButtons InformationScreenController::ActiveButtons() { return ActiveSet(); }

// Relies on sides without a result staying silent: for Ok the left call raises nothing and the
// middle one raises Ok, while for YesNo the left call raises No and the middle one nothing.
void InformationScreenController::OnEscapeButtonPressed() {
  LeftButtonClicked();
  MiddleButtonClicked();
}

#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ui/TavrinUIController.h"
#include "game/screens/InformationScreenButtons.h"
#include "game/screens/InformationScreenResults.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// A modal message box: a header, a content text and up to three buttons (left, middle,
/// right) laid out and captioned by a button set. Pressing a button, or Escape, hides the
/// box and announces a result through `OnInformationScreenClosed`:
///
///   set          left      middle    right
///   Ok           -         Ok        -
///   Cancel       -         Cancel    -
///   RetryCancel  Cancel    -         Retry
///   YesNo        No        -         Yes
///   YesNoCancel  Cancel    No        Yes
///
/// Escape presses the left button and then the middle one, so `YesNoCancel` answers
/// `Cancel` and then `No`, and `None` only hides the box. It is the child window
/// `InformationScreen` by name, but shows itself (`Initialize`) and hides through the
/// controller registry, not through the window manager.
///
/// The visible buttons lead to one another with the arrow keys in the order they show,
/// and the first of them takes the keyboard focus when the box opens. Like every screen
/// it starts hidden when its scene loads.
class InformationScreenController final : public TavrinUIController {
 public:
  static constexpr const char* LOCALIZATION_PREFIX = "InformationScreen_";

  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<InformationScreenController>& fields);

  engine::Ref<engine::Text> Header;
  engine::Ref<engine::Text> Content;
  /// Each holds a text label among its children for its caption.
  engine::Ref<engine::GameObject> ButtonRight;
  engine::Ref<engine::GameObject> ButtonMiddle;
  engine::Ref<engine::GameObject> ButtonLeft;

  /// Fills the texts, lays out and captions the buttons of the set (a value outside the
  /// sets leaves the buttons as they are) and shows the box.
  void Initialize(const std::string& header, const std::string& content, InformationScreenButtons buttons);

  void LeftButtonClicked();
  void MiddleButtonClicked();
  void RightButtonClicked();

  /// Hides the box without announcing a result (a warning when it is not loaded).
  static void CloseScreen();
  /// The set of the box shown last; kept after it hides.
  static InformationScreenButtons ActiveButtons();

  static inline engine::Event<InformationScreenResults> OnInformationScreenClosed;

 protected:
  void OnEscapeButtonPressed() override;

 private:
  enum class Side { Left, Middle, Right };
  void Clicked(Side side);
  void ConnectVisibleButtons();
};

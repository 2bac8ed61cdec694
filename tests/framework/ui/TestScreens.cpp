/*
 * Makes the test screens known to TavrinUIController before any test runs and has them write their
 * calls into one shared journal.
 */
#include "TestScreens.h"

namespace testscreens {

namespace {

// Runs during static initialization; the variable exists only for that effect. The chain stops at
// the first registration that returns false.
const bool registered = TavrinUIController::Register<MainMenuController>("MainMenuController") &&
                        TavrinUIController::Register<GameController>("GameController") &&
                        TavrinUIController::Register<CreditsController>("CreditsController") &&
                        TavrinUIController::Register<PauseController>("PauseController") &&
                        TavrinUIController::Register<SettingsController>("SettingsController") &&
                        TavrinUIController::Register<InformationScreenController>("InformationScreenController") &&
                        TavrinUIController::Register<HollowController>("HollowController") &&
                        TavrinUIController::Register<MissingController>("MissingController");

}  // namespace

std::vector<std::string>& Journal() {
  // Created on first use, so its place in the order of static initialization does not matter.
  static std::vector<std::string> journal;
  return journal;
}

void RecordingController::Show() {
  // Written before the base call, so the entry precedes whatever showing sets off.
  Journal().push_back("Show:" + Type());
  TavrinUIController::Show();
}

void RecordingController::Hide() {
  Journal().push_back("Hide:" + Type());
  TavrinUIController::Hide();
}

void RecordingController::OnEscapeButtonPressed() { Journal().push_back("Escape:" + Type()); }

}  // namespace testscreens

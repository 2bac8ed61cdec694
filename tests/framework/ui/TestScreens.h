#pragma once

#include <string>
#include <vector>

#include "framework/ui/TavrinUIController.h"

// Screens for the UI tests, named as the window manager expects them. Each lives in
// tests/framework/ui/data/scenes/Scenes/UI/<name without Controller>.json and writes
// what happens to it into the journal as "Show:<class>", "Hide:<class>" and
// "Escape:<class>".
namespace testscreens {

/// What the screens did, in order; tests clear it and add their own entries.
std::vector<std::string>& Journal();

class RecordingController : public TavrinUIController {
 public:
  using TavrinUIController::TavrinUIController;
  void Show() override;
  void Hide() override;

 protected:
  void OnEscapeButtonPressed() override;
};

class MainMenuController final : public RecordingController {
  using RecordingController::RecordingController;
};
class GameController final : public RecordingController {
  using RecordingController::RecordingController;
};
class CreditsController final : public RecordingController {
  using RecordingController::RecordingController;
};
class PauseController final : public RecordingController {
  using RecordingController::RecordingController;
};
class SettingsController final : public RecordingController {
  using RecordingController::RecordingController;
};
class InformationScreenController final : public RecordingController {
  using RecordingController::RecordingController;
};
/// Its scene, Scenes/UI/Hollow, holds no controller.
class HollowController final : public RecordingController {
  using RecordingController::RecordingController;
};
/// There is no scene for it at all.
class MissingController final : public RecordingController {
  using RecordingController::RecordingController;
};

}  // namespace testscreens

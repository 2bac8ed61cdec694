#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "framework/ui/TavrinUIController.h"
#include "framework/ui/TavrinUISound.h"
#include "game/screens/InformationScreenResults.h"

namespace engine {
class GameObject;
}

/// The main menu, the window `MainMenu`. Each time it is shown it shows the mouse
/// cursor and, on every visit after the first in a run, starts its music again on
/// background layer 0 (stopping layer 1); on the first visit the preload screen's sound
/// keeps playing.
///
/// Escape, its quit button and the window's close button ask through the information
/// screen whether to quit; `Yes` quits. While the question is open, or while the
/// settings screen or an information screen is shown over the menu, Escape leaves the
/// menu alone (the screen shown takes it). Phones have no quit button: it is switched
/// off each time the menu shows.
class MainMenuController final : public TavrinUIController {
 public:
  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<MainMenuController>& fields);

  engine::Ref<engine::GameObject> QuitButton;
  /// The menu music's asset name; empty for none.
  std::string StartSound;

  /// Opens the quit question, unless one is open already. Without a loaded information
  /// screen nothing shows, and the menu waits for some information screen's answer.
  void AskToQuit();
  void OnQuitTheGameQuestionAnswered(InformationScreenResults result);

  /// Whether the menu has been shown in this run; false again only for a new run
  /// in the same process (tests).
  static bool IsAlreadyVisited();
  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnEscapeButtonPressed() override;

 private:
  void OnCloseRequested();

  TavrinUISound::Clip _startSound;
  bool _isQuitAsked = false;
};

/*
 * Shows the main menu, restarts its music on later visits and puts a question before quitting.
 * Escape, the quit button and the window's close request lead to AskToQuit, which opens the
 * information screen and subscribes to its answer; Yes quits, and any other result clears the flag
 * so that the question can be asked again. The visited flag is static and outlives the menu, while
 * the quit flag belongs to the instance.
 */
#include "game/screens/MainMenuController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/GamePlatform.h"
#include "framework/ui/TLoc.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/screens/InformationScreenController.h"
#include "game/screens/SettingsController.h"

namespace {

const bool registered = TavrinUIController::Register<MainMenuController>("MainMenuController");

bool& AlreadyVisited() {
  static bool visited = false;
  return visited;
}

bool OnPhone() { return PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile); }

// A screen shown over the menu takes Escape itself; the menu leaves it alone then.
template <typename T>
bool IsShown() {
  const T* screen = TavrinUIController::TryGetController<T>();
  return screen != nullptr && screen->GetGameObject().IsActiveInHierarchy();
}

}  // namespace

void MainMenuController::DeclareFields(engine::FieldList<MainMenuController>& fields) {
  using T = MainMenuController;
  fields.Add("QuitButton", &T::QuitButton)
      .Asset("StartSound", &T::StartSound, "clip")
      .Method("AskToQuit", &T::AskToQuit);
}

bool MainMenuController::IsAlreadyVisited() { return AlreadyVisited(); }

void MainMenuController::Reset() { AlreadyVisited() = false; }

void MainMenuController::Awake() {
  TavrinUIController::Awake();
  _startSound = TavrinButtonClip::Find(*this, StartSound);
}

void MainMenuController::OnEnable() {
  if (engine::GameObject* quit = QuitButton.Get(); quit != nullptr && OnPhone()) quit->SetActive(false);
  TavrinUIController::OnEnable();
  GetEngine().GetInput().SetCursorVisible(true);
  if (AlreadyVisited() && _startSound) {
    TavrinUISound::StopBackgroundMusic(1);
    TavrinUISound::PlayBackgroundMusic(_startSound, 1.0f, 1.0f, 0);
  }
  // Set after the test above, so the first showing skips the music restart and later ones reach
  // it.
  AlreadyVisited() = true;
  engine::Ref<MainMenuController> menu(this);
  // The handler holds a Ref and tests it, so a close request does nothing once the menu is gone.
  GetEngine().SetCloseRequestHandler([menu] {
    if (menu) menu->OnCloseRequested();
  });
}

void MainMenuController::OnDisable() {
  TavrinUIController::OnDisable();
  // Replaces the handler set in OnEnable with an empty one, so a hidden menu no longer answers
  // close requests.
  GetEngine().SetCloseRequestHandler({});
}

void MainMenuController::OnDestroy() {
  // The event is static and outlives the menu, so a subscription left by an unanswered question
  // has to end here.
  InformationScreenController::OnInformationScreenClosed.Unsubscribe(this);
  TavrinUIController::OnDestroy();
}

void MainMenuController::OnEscapeButtonPressed() {
  if (IsShown<SettingsController>() || IsShown<InformationScreenController>()) return;
  AskToQuit();
}

void MainMenuController::AskToQuit() {
  // Keeps a repeated Escape or click from opening the question and subscribing a second time.
  if (_isQuitAsked) return;
  _isQuitAsked = true;
  if (auto* question = TryGetController<InformationScreenController>()) {
    question->Initialize(TLoc::Application_Quit_(), TLoc::Application_Are_you_sure_to_quit_the_game_(),
                         InformationScreenButtons::YesNo);
  }
  InformationScreenController::OnInformationScreenClosed.Subscribe(this,
                                                                   &MainMenuController::OnQuitTheGameQuestionAnswered);
}

void MainMenuController::OnQuitTheGameQuestionAnswered(InformationScreenResults result) {
  // The event serves every information screen, so the menu listens for one answer and then lets
  // go; otherwise a Yes to some later question would quit the game.
  InformationScreenController::OnInformationScreenClosed.Unsubscribe(this);
  if (result == InformationScreenResults::Yes) {
    GetEngine().Quit();
  } else {
    _isQuitAsked = false;
  }
}

// The window's close button asks the same question; a game that cannot show it closes.
void MainMenuController::OnCloseRequested() {
  if (!IsControllerLoaded<InformationScreenController>()) {
    GetEngine().Quit();
    return;
  }
  AskToQuit();
}

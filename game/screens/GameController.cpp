#include "game/screens/GameController.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/core/TavrinFormat.h"
#include "framework/ui/TavrinSceneManager.h"
#include "framework/ui/TavrinUISound.h"
#include "game/screens/SettingsScreenActions.h"
#include "game/story/ActManager.h"
#include "game/story/CamaraPixelPerfectStabilizer.h"
#include "game/story/Constants.h"
#include "game/story/GameManager.h"

namespace {

const bool registered = TavrinUIController::Register<GameController>("GameController");
const bool pauseMenu = engine::RegisterComponent<PauseMenuController>("PauseMenuController");
const bool gameOverMenu = engine::RegisterComponent<GameOverMenuController>("GameOverMenuController");

constexpr const char* SCORE_FORMAT = "{0}/{1}";
constexpr int MUSIC_LAYER = 0;

bool IsPauseOpen() { return TavrinSceneManager::ActiveChildWindow() == TavrinChildWindows::Pause; }

}  // namespace

void GameController::DeclareFields(engine::FieldList<GameController>& fields) {
  using T = GameController;
  fields.Add("ChildWindowsHolder", &T::ChildWindowsHolder)
      .Add("PauseMenu", &T::PauseMenu)
      .Add("GameOverMenu", &T::GameOverMenu)
      .Add("ScoreLabel", &T::ScoreLabel)
      .Add("GameCamera", &T::GameCamera);
}

void GameController::Awake() {
  TavrinUIController::Awake();
  GameManager::SetGameController(this);
  if (engine::FollowCamera* camera = GameCamera.Get()) {
    camera->AddPositionOverrider(std::make_unique<CamaraPixelPerfectStabilizer>(CAMERA_STABILIZER_ORDER));
  }
}

void GameController::OnDestroy() {
  if (GameManager::GetGameController() == this) GameManager::SetGameController(nullptr);
  TavrinUIController::OnDestroy();
}

void GameController::OnEnable() {
  TavrinUIController::OnEnable();
  GetEngine().GetInput().SetCursorVisible(false);
}

void GameController::Show() {
  // The credits' music tail (layer 0 fading out, then the menu music) must not run on
  // into the story: its menu music starts when that fade completes. Before the prologue
  // opens, whose own music cross-fade is on the same layer.
  if (engine::AudioSource* music = TavrinUISound::GetBackgroundMusic(MUSIC_LAYER)) {
    GetEngine().GetTweens().KillTweensOf(*music);
  }
  TavrinUIController::Show();
  // The mirror's reveal zooms out; a new play-through begins at the acts' own size.
  if (engine::FollowCamera* camera = GameCamera.Get()) camera->UpdateScreenSize(Constants::CAMERA_NORMAL_SIZE);
  HideScore();
  ActManager::Initialize();
}

void GameController::Update() {
  // A pad's Start opens the pause and closes it again (B, as Escape, closes it too).
  if (GetEngine().GetInput().GetPadButtonDown(engine::PadButton::Start)) {
    if (IsPauseOpen()) {
      TavrinSceneManager::CloseChildWindow();
    } else {
      TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Pause);
    }
  }
  const int count = GameManager::GetTalkedBeastCount();
  if (count == _shownCount) return;
  _shownCount = count;
  if (engine::Text* label = ScoreLabel.Get()) {
    label->SetText(TavrinFormat::TryFormat(SCORE_FORMAT, count, Constants::MAXIMUM_BEAST_COUNT).value_or(""));
  }
}

void GameController::ShowScore() {
  if (engine::Text* label = ScoreLabel.Get()) label->GetGameObject().SetActive(true);
}

void GameController::HideScore() {
  if (engine::Text* label = ScoreLabel.Get()) label->GetGameObject().SetActive(false);
}

engine::GameObject* GameController::MenuObject(ChildWindows window) const {
  switch (window) {
    case ChildWindows::PauseMenu:
      return PauseMenu ? &PauseMenu->GetGameObject() : nullptr;
    case ChildWindows::GameOverMenu:
      return GameOverMenu ? &GameOverMenu->GetGameObject() : nullptr;
    case ChildWindows::None:
      break;
  }
  return nullptr;
}

void GameController::ShowChildWindow(ChildWindows window) {
  HideChildWindow();
  if (engine::GameObject* holder = ChildWindowsHolder.Get()) holder->SetActive(true);
  if (engine::GameObject* menu = MenuObject(window)) menu->SetActive(true);
  _activeChildWindow = window;
}

void GameController::HideChildWindow() {
  if (engine::GameObject* holder = ChildWindowsHolder.Get()) holder->SetActive(false);
  if (engine::GameObject* menu = MenuObject(_activeChildWindow)) menu->SetActive(false);
  _activeChildWindow = ChildWindows::None;
}

// The open pause takes Escape itself: opening it again would close it and open it anew.
void GameController::OnEscapeButtonPressed() {
  if (!IsPauseOpen()) TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Pause);
}

void GameController::OnApplicationPause(bool paused) {
  // An open pause saves by itself; one opened now hears of this only at the next notice.
  if (!paused || IsPauseOpen()) return;
  TavrinSceneManager::OpenChildWindow(TavrinChildWindows::Pause);
  SettingsScreenActions::SaveSettings();
}

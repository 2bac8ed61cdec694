/*
 * Keeps the play-through's flags, talked beasts, husband and game controller in one static State,
 * reached through Current(). StartGame opens the gate that CanCallUpdate checks, and Update then
 * sorts the sprites each frame until a pause or game over closes it. The husband and the
 * controller are held as references that can turn null, so they are checked at each use. Flag
 * changes work without a controller; only the menus are skipped.
 */
#include "game/story/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"
#include "game/screens/GameController.h"
#include "game/story/BaseAct.h"
#include "game/story/DepthSorter.h"
#include "game/story/Husband.h"

namespace {

constexpr const char* HUSBAND_TEMPLATE = "Husband";

struct State {
  std::unordered_set<Beasts> talkedBeasts;
  engine::Ref<GameController> gameController;
  engine::Ref<Husband> husband;
  bool isPaused = false;
  bool isGameOver = false;
  bool isGameStarted = false;
  // Set while a resume waits for the end of the frame; empty otherwise, which is how PauseGame
  // knows whether there is one to stop.
  engine::RoutineHandle resume;
};

// The state is built on the first call, so it is ready even for code that runs during static
// initialisation.
State& Current() {
  static State state;
  return state;
}

void RaiseCountChanged() {
  if (GameManager::OnTalkedBeastCountChanged.HasSubscribers()) GameManager::OnTalkedBeastCountChanged.Raise();
}

}  // namespace

const std::unordered_set<Beasts>& GameManager::TalkedBeasts() { return Current().talkedBeasts; }

GameController* GameManager::GetGameController() { return Current().gameController.Get(); }
void GameManager::SetGameController(GameController* controller) { Current().gameController = controller; }

Husband* GameManager::GetHusband() { return Current().husband.Get(); }
void GameManager::SetHusband(Husband* husband) { Current().husband = husband; }

bool GameManager::IsPaused() { return Current().isPaused; }
void GameManager::SetPaused(bool paused) { Current().isPaused = paused; }
bool GameManager::IsGameOver() { return Current().isGameOver; }
void GameManager::SetGameOver(bool gameOver) { Current().isGameOver = gameOver; }
bool GameManager::IsGameStarted() { return Current().isGameStarted; }
void GameManager::SetGameStarted(bool started) { Current().isGameStarted = started; }

bool GameManager::CanCallUpdate() {
  const State& state = Current();
  return !state.isPaused && !state.isGameOver && state.isGameStarted;
}

void GameManager::Update() {
  if (CanCallUpdate()) DepthSorter::Sort();
}

void GameManager::StartGame() { Current().isGameStarted = true; }

bool GameManager::TalkToBeast(Beasts beast) {
  // The insert reports false for a beast already in the set. The event follows the insert, so
  // subscribers read the new count, 1 after the first beast.
  if (!Current().talkedBeasts.insert(beast).second) return false;
  RaiseCountChanged();
  return true;
}

void GameManager::ClearTalkedBeasts() {
  if (Current().talkedBeasts.empty()) return;
  Current().talkedBeasts.clear();
  // Raised after clearing, so subscribers read a count of 0.
  RaiseCountChanged();
}

int GameManager::GetTalkedBeastCount() { return static_cast<int>(Current().talkedBeasts.size()); }

void GameManager::EnsureHusbandInAct(BaseAct& act) {
  engine::GameObject& actObject = act.GetGameObject();
  TavrinLogger::LogDevelopment("GameManager: EnsureHusbandInAct: Act " + actObject.Name() + "!");
  if (GetHusband() == nullptr) {
    if (engine::GameObject* instance = act.GetEngine().Instantiate(HUSBAND_TEMPLATE)) {
      // Its own creation step registered it; a template without one leaves none.
      if (instance->GetComponent<Husband>() == nullptr) act.GetEngine().DestroyImmediate(*instance);
    }
  }
  // Read again because Instantiate returns the object, while the husband arrives through
  // SetHusband.
  Husband* husband = GetHusband();
  if (husband == nullptr) {
    TavrinLogger::LogError("GameManager: EnsureHusbandInAct wasn't able to instantiate husband prefab!");
    return;
  }
  // Also runs for a husband who already exists, which moves him from the previous act's object to
  // this one.
  husband->GetGameObject().SetParent(&actObject, true);
}

void GameManager::PauseGame() {
  State& state = Current();
  state.isPaused = true;
  if (GameController* controller = GetGameController()) controller->ShowChildWindow(GameController::ChildWindows::PauseMenu);
  // A resume followed by a pause in the same frame would otherwise clear the new pause when the
  // frame ends.
  if (state.resume) {
    TavrinScheduler::RoutineStop(state.resume);
    state.resume = {};
  }
}

void GameManager::ResumeGame() {
  if (GameController* controller = GetGameController()) controller->HideChildWindow();
  Current().resume = TavrinScheduler::RoutineStart(ResumeRoutine());
}

engine::Routine GameManager::ResumeRoutine() {
  // The game stays paused for the rest of this frame, so CanCallUpdate is still false until the
  // wait is over.
  co_await Tavrin::WaitForEndOfFrame;
  Current().isPaused = false;
  Current().resume = {};
}

void GameManager::GameOver() {
  Current().isGameOver = true;
  if (GameController* controller = GetGameController()) {
    controller->ShowChildWindow(GameController::ChildWindows::GameOverMenu);
  }
}

// The started flag goes false and then true again. The talked beasts and the husband are not reset
// by either step.
void GameManager::RestartGame() {
  RemoveAllElements();
  StartGame();
}

void GameManager::RemoveAllElements() {
  State& state = Current();
  state.isPaused = false;
  state.isGameOver = false;
  state.isGameStarted = false;
  if (GameController* controller = GetGameController()) controller->HideChildWindow();
}

// Replaces the whole struct, so a field added to State returns to its default here without further
// code.
void GameManager::Reset() { Current() = State(); }

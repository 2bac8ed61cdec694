/*
 * Preloads UI scenes and switches top-level and child windows, keeping the window records and the
 * load queue in one class-wide state. Preloading is a chain: each finished load calls
 * `LoadNextPreloadedScene` again until the queue is empty, which starts the recycler. A top-level
 * change runs from `OpenWindow` through `CloseWindowOperation` to `OpenWindowOperation`; where a
 * gate is held, a routine on the scheduler waits for it and then calls the same step. Child
 * windows change within the call.
 */
#include "framework/ui/TavrinSceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/Engine.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinRecycler.h"
#include "framework/ui/TavrinRunningEngine.h"
#include "framework/ui/TavrinUIController.h"
#include "framework/core/TavrinWindowNames.h"

namespace {

struct WindowState {
  TavrinWindows activeWindow = TavrinWindows::Preload;
  TavrinWindows previousWindow = TavrinWindows::Preload;
  TavrinChildWindows activeChildWindow = TavrinChildWindows::None;
  TavrinChildWindows previousChildWindow = TavrinChildWindows::None;
  std::deque<std::string> scenesToLoad;
  bool isLoadingOperationUnderProcess = false;
};

// Built on first use, so callers do not depend on the order in which static objects of different
// source files are initialized.
WindowState& State() {
  static WindowState state;
  return state;
}

// The controller class the manager shows and hides for a window; null for none.
const char* ControllerOf(TavrinWindows window) {
  switch (window) {
    case TavrinWindows::Credits: return "CreditsController";
    case TavrinWindows::Game: return "GameController";
    case TavrinWindows::MainMenu: return "MainMenuController";
    // Values without a controller, such as `Preload`, still go through the steps: the first change
    // away from `Preload` hides nothing but raises `OnWindowClosed`.
    default: return nullptr;
  }
}

const char* ControllerOf(TavrinChildWindows window) {
  switch (window) {
    case TavrinChildWindows::Pause: return "PauseController";
    case TavrinChildWindows::Settings: return "SettingsController";
    default: return nullptr;
  }
}

std::string UISceneOf(std::string name) {
  std::replace(name.begin(), name.end(), '_', '/');
  return TavrinUIController::SceneName(name);
}

}  // namespace

void TavrinSceneManager::StartPreloading() {
  const TavrinSettings* settings = Tavrin::Settings();
  // Stands in when no settings exist; it must live to the end of the function because `settings`
  // may point to it.
  const TavrinSettings defaults;
  if (settings == nullptr) settings = &defaults;
  for (const TavrinWindows window : settings->UIsToPreload) QueueSceneToLoad(ResolveSceneName(window));
  for (const TavrinChildWindows window : settings->ChildUIsToPreload) QueueSceneToLoad(ResolveSceneName(window));
  QueueSceneToLoad(ResolveSceneName(settings->InitialScene));
}

void TavrinSceneManager::QueueSceneToLoad(std::string scene) {
  State().scenesToLoad.push_back(std::move(scene));
  // While a load is in flight its completion picks up the new entry, so starting here as well
  // would load two scenes at once.
  if (!State().isLoadingOperationUnderProcess) LoadNextPreloadedScene();
}

void TavrinSceneManager::LoadNextPreloadedScene() {
  WindowState& state = State();
  // The flag stays true from the first load until a call finds the queue empty, which also covers
  // the time between two scenes.
  state.isLoadingOperationUnderProcess = !state.scenesToLoad.empty();
  if (state.scenesToLoad.empty()) {
    TavrinRecycler::LoadAssets();
    return;
  }
  engine::Engine* engine = TavrinRunningEngine("TavrinSceneManager: LoadNextPreloadedScene");
  if (engine == nullptr) {
    // The scene has not been taken off the queue yet, so clearing the flag lets the next
    // `QueueSceneToLoad` try again from the same front entry.
    state.isLoadingOperationUnderProcess = false;
    return;
  }
  std::string scene = std::move(state.scenesToLoad.front());
  state.scenesToLoad.pop_front();
  // Passing this function as its own continuation is what keeps the scenes loading strictly one
  // after another.
  TavrinScheduler::DoAfterAsyncOperation(engine->Scenes().LoadSceneAsync(std::move(scene)), LoadNextPreloadedScene);
}

std::string TavrinSceneManager::ResolveSceneName(TavrinWindows window) {
  return UISceneOf(TavrinWindowNames::Name(window));
}

std::string TavrinSceneManager::ResolveSceneName(TavrinChildWindows childWindow) {
  return UISceneOf(TavrinWindowNames::Name(childWindow));
}

void TavrinSceneManager::OpenInitialScene() {
  const TavrinSettings* settings = Tavrin::Settings();
  OpenWindow(settings != nullptr ? settings->InitialScene : TavrinSettings().InitialScene);
}

void TavrinSceneManager::OpenWindow(TavrinWindows window) {
  WindowState& state = State();
  // Has to be resolved before the history is overwritten below. With `Game` active and `MainMenu`
  // previous, going back makes `MainMenu` active and `Game` previous, so going back twice returns
  // to `Game`.
  if (window == TavrinWindows::PreviousWindow) window = state.previousWindow;
  // Both gates are set before the event is raised, so a handler can take either one; setting them
  // later would undo its hold.
  OpenNewWindowEvent.Set();
  CloseOldWindowEvent.Set();
  const TavrinWindows old = state.activeWindow;
  state.activeWindow = window;
  state.previousWindow = old;
  OnWindowChangeSequenceBegin.Raise(old, window);
  if (CloseOldWindowEvent.TryWait()) {
    CloseWindowOperation(state.previousWindow);
  } else {
    TavrinScheduler::RoutineStart(WaitToCloseOldWindow());
  }
}

void TavrinSceneManager::CloseWindowOperation(TavrinWindows window) {
  if (const char* controller = ControllerOf(window)) TavrinUIController::HideController(controller);
  OnWindowClosed.Raise(window);
  // Tested only after `OnWindowClosed`, so a handler of that event can still take the gate and
  // delay the opening.
  if (OpenNewWindowEvent.TryWait()) {
    OpenWindowOperation(State().activeWindow);
  } else {
    TavrinScheduler::RoutineStart(WaitToOpenNewWindow());
  }
}

void TavrinSceneManager::OpenWindowOperation(TavrinWindows window) {
  if (const char* controller = ControllerOf(window)) TavrinUIController::ShowController(controller);
  OnWindowOpened.Raise(window);
}

engine::Routine TavrinSceneManager::WaitToCloseOldWindow() {
  while (!CloseOldWindowEvent.TryWait()) co_await Tavrin::WaitForEndOfFrame;
  CloseWindowOperation(State().previousWindow);
}

engine::Routine TavrinSceneManager::WaitToOpenNewWindow() {
  while (!OpenNewWindowEvent.TryWait()) co_await Tavrin::WaitForEndOfFrame;
  OpenWindowOperation(State().activeWindow);
}

void TavrinSceneManager::OpenChildWindow(TavrinChildWindows window) {
  WindowState& state = State();
  if (window == TavrinChildWindows::PreviousWindow) window = state.previousChildWindow;
  // Closing overwrites `previousChildWindow`, which is why `PreviousWindow` is resolved first.
  // With `Settings` open and `Pause` previous, going back closes `Settings`, records it as
  // previous and opens `Pause`.
  CloseChildWindow();
  state.activeChildWindow = window;
  if (const char* controller = ControllerOf(window)) TavrinUIController::ShowController(controller);
  OnChildWindowOpened.Raise(state.activeChildWindow);
}

void TavrinSceneManager::CloseChildWindow() {
  WindowState& state = State();
  const TavrinChildWindows closed = state.activeChildWindow;
  // Recorded even when nothing is open, in which case the previous child window becomes `None`.
  state.previousChildWindow = closed;
  if (const char* controller = ControllerOf(closed)) TavrinUIController::HideController(controller);
  OnChildWindowClosed.Raise(closed);
  // Cleared last, so handlers of `OnChildWindowClosed` still see the closing window as the active
  // one.
  state.activeChildWindow = TavrinChildWindows::None;
}

TavrinWindows TavrinSceneManager::ActiveWindow() { return State().activeWindow; }

TavrinWindows TavrinSceneManager::PreviousWindow() { return State().previousWindow; }

TavrinChildWindows TavrinSceneManager::ActiveChildWindow() { return State().activeChildWindow; }

void TavrinSceneManager::SetActiveChildWindow(TavrinChildWindows window) { State().activeChildWindow = window; }

TavrinChildWindows TavrinSceneManager::PreviousChildWindow() { return State().previousChildWindow; }

void TavrinSceneManager::SetPreviousChildWindow(TavrinChildWindows window) { State().previousChildWindow = window; }

void TavrinSceneManager::Reset() {
  State() = WindowState();
  CloseOldWindowEvent = TavrinAutoResetGate();
  OpenNewWindowEvent = TavrinAutoResetGate();
}

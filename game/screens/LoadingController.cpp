/*
 * Runs the loading sequence as a routine on the live controller, which Awake publishes in a shared
 * state so that the static functions can reach it. Initialize starts the routine, listens for the
 * recycler and starts preloading; the routine waits for the minimum time and then for the
 * recycler's flag before it opens the initial window. Awake must have run before Initialize, or
 * there is no instance to start.
 */
#include "game/screens/LoadingController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinRecycler.h"
#include "framework/ui/TavrinSceneManager.h"

namespace {

const bool registered = engine::RegisterComponent<LoadingController>("LoadingController");

struct LoadingState {
  engine::Ref<LoadingController> instance;
  bool isRecyclerFinishedLoading = false;
  engine::EventToken recyclerToken = 0;
};

LoadingState& State() {
  static LoadingState state;
  return state;
}

}  // namespace

void LoadingController::DeclareFields(engine::FieldList<LoadingController>& fields) {
  using T = LoadingController;
  fields.Add("InitializeOnAwake", &T::InitializeOnAwake)
      .Add("MinimumLoadingTime", &T::MinimumLoadingTime)
      .Add("LoadingBar", &T::LoadingBar);
}

void LoadingController::Awake() {
  TavrinLogger::LogDevelopment("LoadingController: Awake!");
  State().instance = this;
  if (InitializeOnAwake) {
    Initialize();
  } else {
    // The instance is stored before this, so Initialize can still find the hidden object and
    // activate it.
    GetGameObject().SetActive(false);
  }
}

void LoadingController::Initialize() {
  TavrinLogger::LogDevelopment("LoadingController: Initialize!");
  LoadingController* instance = State().instance.Get();
  if (instance == nullptr) {
    TavrinLogger::LogError(
        "LoadingController: Initialize: there is no loading screen (is the scene 'Loading' loaded?)!");
    return;
  }
  instance->GetGameObject().SetActive(true);
  instance->StartRoutine(instance->LoadingRoutine());
  // A token of 0 means not subscribed, so a second Initialize before the report adds no second
  // handler. Subscribing before StartPreloading keeps a report raised during that call from being
  // missed.
  if (State().recyclerToken == 0)
    State().recyclerToken = TavrinRecycler::OnAllAssetsLoaded.Subscribe(OnAllAssetsLoaded);
  TavrinSceneManager::StartPreloading();
  OnLoadingSequenceStarted.Raise();
}

void LoadingController::OnAllAssetsLoaded() {
  TavrinRecycler::OnAllAssetsLoaded.Unsubscribe(State().recyclerToken);
  State().recyclerToken = 0;
  State().isRecyclerFinishedLoading = true;
}

bool LoadingController::IsRecyclerFinishedLoading() { return State().isRecyclerFinishedLoading; }

engine::Routine LoadingController::LoadingRoutine() {
  double elapsed = 0.0;
  // With a minimum of 3 seconds, 1.5 elapsed seconds fill the bar to 0.5. A minimum of 0 skips the
  // loop, and with it the division.
  while (elapsed < MinimumLoadingTime) {
    co_await Tavrin::WaitForEndOfFrame;
    elapsed += GetEngine().GetTime().DeltaTime();
    if (engine::Image* bar = LoadingBar.Get()) bar->SetFillAmount(static_cast<float>(elapsed / MinimumLoadingTime));
  }
  while (!State().isRecyclerFinishedLoading) co_await Tavrin::WaitForEndOfFrame;
  OnLoadingSequenceCompleted.Raise();
  GetEngine().Scenes().UnloadSceneAsync(SCENE_NAME);
  TavrinSceneManager::OpenInitialScene();
}

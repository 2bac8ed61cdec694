/*
 * Holds the loaded screens of the program and moves them through loading, showing, hiding and
 * unloading. One shared state keeps the registered class names, the controllers by class name and
 * the names whose scenes are still on their way. A load request passes its checks and the cancel
 * event and starts an asynchronous scene load; the new controller's Awake completes it by entering
 * the registry, clearing the loading mark and raising AfterControllerLoaded. Showing a screen that
 * is not loaded waits for that same event. A class must be registered before its controller
 * awakes, because the name found then is its registry key.
 */
#include "framework/ui/TavrinUIController.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinFormat.h"
#include "framework/core/TavrinLogger.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/ui/TavrinRunningEngine.h"

namespace {

struct ControllerState {
  std::unordered_map<std::type_index, std::string> classNames;
  // The transparent comparator lets lookups take a string_view without building a string.
  std::map<std::string, engine::Ref<TavrinUIController>, std::less<>> controllers;
  /// Classes whose scene load this class started and whose controller is not created yet.
  std::vector<std::string> scenesBeingLoaded;
  // Has a meaning only while showWhenLoadedToken is not 0; it is not cleared after the screen is
  // shown.
  std::string sceneToBeShownWhenLoaded;
  engine::EventToken showWhenLoadedToken = 0;
};

// Built on first use, so classes that register from static initialisers in other source files find
// it ready whatever the initialisation order.
ControllerState& State() {
  static ControllerState state;
  return state;
}

bool IsBeingLoaded(std::string_view className) {
  const auto& loading = State().scenesBeingLoaded;
  return std::find(loading.begin(), loading.end(), className) != loading.end();
}

// Removes every equal entry and does nothing for an unknown name. The view must not point into the
// list itself, since erasing moves its strings while they are still being compared.
void StopBeingLoaded(std::string_view className) {
  std::erase_if(State().scenesBeingLoaded, [className](const std::string& name) { return name == className; });
}

// True means refuse. ClassName gives an empty string for an unregistered type, so the templated
// calls for such a type end here.
bool RefusedForMissingName(std::string_view className, std::string_view operation) {
  if (!className.empty()) return false;
  TavrinLogger::LogError("TavrinUIController: {0}: the class is not registered as a controller!", operation);
  return true;
}

// Shows the controller that `ShowController` loaded, once it is created.
void AfterControllerLoaded_Show(TavrinUIController& controller) {
  ControllerState& state = State();
  // Other controllers may be created while the wanted one is still loading; the subscription stays
  // in place for them.
  if (controller.Type() != state.sceneToBeShownWhenLoaded) return;
  TavrinLogger::LogDevelopment("TavrinUIController: Controller to be shown is loaded: {0}!",
                               controller.GetGameObject().Name());
  TavrinUIController::AfterControllerLoaded.Unsubscribe(state.showWhenLoadedToken);
  // Zero lets the next ShowController that has to wait subscribe again.
  state.showWhenLoadedToken = 0;
  engine::Ref<TavrinUIController> shown(&controller);
  // Awake has just switched the object off and is still raising its event, so the showing waits;
  // the reference is tested again because the controller may be gone by then.
  TavrinScheduler::DoAfterEndOfFrame([shown] {
    if (shown) shown->Show();
  });
}

}  // namespace

void TavrinUIController::RegisterClass(std::type_index type, const std::string& className) {
  State().classNames[type] = className;
}

// The result is a reference, so the empty answer needs a static string that outlives the call.
const std::string& TavrinUIController::ClassName(std::type_index type) {
  static const std::string unregistered;
  const auto found = State().classNames.find(type);
  return found != State().classNames.end() ? found->second : unregistered;
}

// "MainMenuController" is cut to "MainMenu" and gives "Scenes/UI/MainMenu". If the formatting
// yields no value, the bare "MainMenu" is returned.
std::string TavrinUIController::SceneName(std::string_view className) {
  static constexpr std::string_view REMOVED = "Controller";
  std::string screen(className);
  for (auto at = screen.find(REMOVED); at != std::string::npos; at = screen.find(REMOVED, at)) {
    screen.erase(at, REMOVED.size());
  }
  return TavrinFormat::TryFormat(SCENE_NAME_FORMAT, screen).value_or(screen);
}

bool TavrinUIController::IsControllerLoaded(std::string_view className) {
  return TryGetController(className) != nullptr;
}

// Gives null both for a name without an entry and for an entry whose reference is empty.
TavrinUIController* TavrinUIController::TryGetController(std::string_view className) {
  const auto found = State().controllers.find(className);
  return found != State().controllers.end() ? found->second.Get() : nullptr;
}

bool TavrinUIController::LoadController(std::string_view className) {
  if (RefusedForMissingName(className, "LoadUIController")) return false;
  TavrinLogger::LogDevelopment("TavrinUIController: LoadUIController: {0}!", className);
  if (IsBeingLoaded(className)) {
    TavrinLogger::LogWarning("TavrinUIController: LoadUIController called for a scene currently being loaded: {0}!",
                             className);
    return false;
  }
  if (BeforeControllerLoaded.HasSubscribers()) {
    CancelableEventArgs args;
    BeforeControllerLoaded.Raise(className, args);
    if (args.ShouldCancel) {
      TavrinLogger::LogInformation("TavrinUIController: Canceled LoadUIController: {0}!", className);
      return false;
    }
  }
  // Fetched before the name is marked as loading, so a missing engine leaves no mark behind.
  engine::Engine* engine = TavrinRunningEngine("TavrinUIController: LoadUIController");
  if (engine == nullptr) return false;
  State().scenesBeingLoaded.emplace_back(className);
  const std::string sceneName = SceneName(className);
  // A scene that does not load, or holds no controller of the class, would otherwise
  // leave the class "being loaded" for good and refuse every later load.
  TavrinScheduler::DoAfterAsyncOperation(engine->Scenes().LoadSceneAsync(sceneName),
                                         [name = std::string(className), sceneName] {
                                           // Awake removes the mark when the controller is
                                           // created, so a name still listed after the load means
                                           // that no such controller appeared.
                                           if (!IsBeingLoaded(name)) return;
                                           StopBeingLoaded(name);
                                           TavrinLogger::LogError(
                                               "TavrinUIController: LoadUIController: the scene '{0}' brought no {1}!",
                                               sceneName, name);
                                         });
  // True only says that the load was started; the controller is registered later, in its Awake.
  return true;
}

// The name is read again after the scene is unloaded, so the view must outlive the controller and
// not refer to the string behind its Type().
bool TavrinUIController::UnloadController(std::string_view className, bool unloadEvenIfActive) {
  if (RefusedForMissingName(className, "UnloadController")) return false;
  TavrinLogger::LogDevelopment("TavrinUIController: UnloadController: {0}!", className);
  TavrinUIController* controller = TryGetController(className);
  if (controller == nullptr) return false;
  if (!unloadEvenIfActive && controller->GetGameObject().IsActiveSelf()) {
    TavrinLogger::LogDevelopment("TavrinUIController: Failed UnloadController: {0}! Controller Active!", className);
    return false;
  }
  if (BeforeControllerUnloaded.HasSubscribers()) {
    CancelableEventArgs args;
    BeforeControllerUnloaded.Raise(className, args);
    if (args.ShouldCancel) {
      TavrinLogger::LogInformation("TavrinUIController: Canceled UnloadController: {0}!", className);
      return false;
    }
  }
  // The controller pointer must not be used after this call, and the registry is searched afresh
  // below.
  controller->GetEngine().Scenes().UnloadScene(SceneName(className));
  // Unloading destroyed the controller, which took itself out; one that lives outside
  // its scene leaves the registry all the same.
  if (const auto left = State().controllers.find(className); left != State().controllers.end()) {
    State().controllers.erase(left);
  }
  return true;
}

void TavrinUIController::ShowController(std::string_view className) {
  if (RefusedForMissingName(className, "Show")) return;
  if (TavrinUIController* controller = TryGetController(className)) {
    controller->Show();
    return;
  }
  if (!LoadController(className)) return;
  TavrinLogger::LogDevelopment("TavrinUIController: Controller to be shown will loaded first: {0}!", className);
  ControllerState& state = State();
  state.sceneToBeShownWhenLoaded = className;
  // One subscription serves successive requests, because the handler reads the wanted name when it
  // runs. If A is requested and then B before A is created, A arrives, does not match and stays
  // hidden, and B is shown when it arrives.
  if (state.showWhenLoadedToken == 0) state.showWhenLoadedToken = AfterControllerLoaded.Subscribe(AfterControllerLoaded_Show);
}

void TavrinUIController::HideController(std::string_view className) {
  if (RefusedForMissingName(className, "Hide")) return;
  if (TavrinUIController* controller = TryGetController(className)) {
    controller->Hide();
    return;
  }
  TavrinLogger::LogWarning("TavrinUIController: Hide called for not existing scene: {0}!", className);
}

void TavrinUIController::Show() {
  TavrinLogger::LogDevelopment("TavrinUIController: Show: {0}!", GetGameObject().Name());
  GetGameObject().SetActive(true);
}

void TavrinUIController::Hide() {
  TavrinLogger::LogDevelopment("TavrinUIController: Hide: {0}!", GetGameObject().Name());
  GetGameObject().SetActive(false);
}

void TavrinUIController::Awake() {
  TavrinLogger::LogDevelopment("TavrinUIController: Awake: {0}!", GetGameObject().Name());
  // On a polymorphic object typeid gives the concrete class, so this base method finds the name
  // the derived screen registered.
  _type = ClassName(typeid(*this));
  if (_type.empty()) {
    TavrinLogger::LogError("TavrinUIController: Awake: the controller of {0} is of no registered class!",
                           GetGameObject().Name());
  } else {
    // A second controller of the same class replaces the first in the registry.
    State().controllers[_type] = this;
  }
  GetGameObject().SetActive(false);
  // Done before the event, so subscribers find the class registered, hidden and no longer loading.
  // An empty type removes nothing, and the event is raised for it as well.
  StopBeingLoaded(_type);
  AfterControllerLoaded.Raise(*this);
}

void TavrinUIController::OnEnable() {
  TavrinLogger::LogDevelopment("TavrinUIController: OnEnable: {0}!", GetGameObject().Name());
  Tavrin::OnEscapeButtonPressed.Subscribe(this, &TavrinUIController::OnEscapeButtonPressed);
  OnControllerEnabled.Raise(*this);
}

void TavrinUIController::OnDisable() {
  TavrinLogger::LogDevelopment("TavrinUIController: OnDisable: {0}!", GetGameObject().Name());
  // Matches the subscription made in OnEnable by object, so no token has to be kept.
  Tavrin::OnEscapeButtonPressed.Unsubscribe(this);
  OnControllerDisabled.Raise(*this);
}

void TavrinUIController::OnDestroy() {
  TavrinLogger::LogDevelopment("TavrinUIController: OnDestroy: {0}!", GetGameObject().Name());
  const auto registered = State().controllers.find(_type);
  // A later controller of the same class may have taken the entry over.
  if (registered != State().controllers.end() && registered->second.Get() == this) State().controllers.erase(registered);
  // Raised after the entry is gone, so a subscriber that looks up the class does not get this
  // controller back.
  AfterControllerUnloaded.Raise(*this);
}

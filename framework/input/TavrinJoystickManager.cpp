/*
 * Routes touch gestures to the on-screen sticks. Sticks enter and leave `joysticks` through
 * `RegisterJoystick` and `UnregisterJoystick`, and the first and last of them subscribe and
 * unsubscribe the three gesture handlers while input is enabled. A finger down is hit-tested
 * against the UI and, if it lands on a stick, noted in `activeJoysticks`; the drag and lift
 * handlers then only look up the finger there. All of it works on one shared `JoystickState`.
 */
#include "framework/input/TavrinJoystickManager.h"

#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/TavrinLogger.h"
#include "framework/input/TavrinGestureManager.h"
#include "framework/input/TavrinJoystick.h"
#include "framework/ui/TavrinRunningEngine.h"

namespace {

// The subscription tokens, kept because unsubscribing needs them.
struct Handlers {
  engine::EventToken dragMove = 0;
  engine::EventToken fingerUp = 0;
  engine::EventToken fingerDown = 0;
};

struct JoystickState {
  std::map<std::string, engine::Ref<TavrinJoystick>, std::less<>> joysticks;
  std::map<int, engine::Ref<TavrinJoystick>> activeJoysticks;
  std::vector<engine::RaycastResult> raycastResults;
  bool isInputEnabled = true;
  // Empty until the game sets it, which counts as enabled.
  std::function<bool()> isGameInputEnabled;
  // Set while the handlers are subscribed.
  std::optional<Handlers> handlers;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
JoystickState& State() {
  static JoystickState state;
  return state;
}

}  // namespace

std::map<std::string, engine::Ref<TavrinJoystick>, std::less<>>& TavrinJoystickManager::Joysticks() {
  return State().joysticks;
}

std::map<int, engine::Ref<TavrinJoystick>>& TavrinJoystickManager::ActiveJoysticks() { return State().activeJoysticks; }

std::vector<engine::RaycastResult>& TavrinJoystickManager::RaycastResults() { return State().raycastResults; }

void TavrinJoystickManager::RegisterJoystick(TavrinJoystick& joystick) {
  TavrinLogger::LogDevelopment("TavrinJoystickManager: RegisterJoystick; {0}!", joystick.JoystickId);
  JoystickState& state = State();
  // Tested before the stick is stored, while an empty map still means that this is the first one.
  if (state.joysticks.empty() && state.isInputEnabled) ActivateHandlers();
  if (state.joysticks.contains(joystick.JoystickId)) {
    TavrinLogger::LogWarning("Joystick with id {0} was already registered!", joystick.JoystickId);
  }
  state.joysticks[joystick.JoystickId] = &joystick;
}

void TavrinJoystickManager::UnregisterJoystick(TavrinJoystick& joystick) {
  TavrinLogger::LogDevelopment("TavrinJoystickManager: UnregisterJoystick; {0}!", joystick.JoystickId);
  JoystickState& state = State();
  // Done for a stick nobody holds too; it resets the stick's values but does not touch
  // `activeJoysticks`, which is cleaned next.
  joystick.ReleaseFinger();
  // A finger that held it holds nothing now: its later moves, lift or a new touch
  // under its id find no stale stick.
  std::erase_if(state.activeJoysticks, [&](const auto& entry) { return entry.second.Get() == &joystick; });
  state.joysticks.erase(joystick.JoystickId);
  if (state.joysticks.empty() && state.isInputEnabled) DeactivateHandlers();
}

TavrinJoystick* TavrinJoystickManager::GetJoystick(std::string_view name) {
  // The map's transparent comparison finds a `string_view` without building a string.
  const auto found = State().joysticks.find(name);
  return found != State().joysticks.end() ? found->second.Get() : nullptr;
}

bool TavrinJoystickManager::IsInputEnabled() { return State().isInputEnabled; }

void TavrinJoystickManager::SetIsInputEnabled(bool enabled) {
  if (State().isInputEnabled == enabled) return;
  State().isInputEnabled = enabled;
  if (enabled) {
    // Subscribes even with no stick registered; the first `RegisterJoystick` then finds the
    // handlers set and adds nothing.
    ActivateHandlers();
  } else {
    DeactivateHandlers();
  }
}

void TavrinJoystickManager::SetGameInputSwitch(std::function<bool()> isGameInputEnabled) {
  State().isGameInputEnabled = std::move(isGameInputEnabled);
}

void TavrinJoystickManager::ActivateHandlers() {
  TavrinLogger::LogDevelopment("TavrinJoystickManager: ActivateHandlers!");
  JoystickState& state = State();
  if (state.handlers) return;
  // Filled before the first subscription, so a nested call would return at the check above.
  Handlers& handlers = state.handlers.emplace();
  handlers.dragMove = TavrinGestureManager::OnDragMoveEvent.Subscribe(&HandleOnDragMove);
  // Asks for a live gesture manager, without which the subscribed event would have nothing to
  // raise it.
  TavrinGestureManager::AdditionControl();
  handlers.fingerUp = TavrinGestureManager::OnFingerUpEvent.Subscribe(&HandleOnFingerUp);
  TavrinGestureManager::AdditionControl();
  handlers.fingerDown = TavrinGestureManager::OnFingerDownEvent.Subscribe(&HandleOnFingerDown);
  TavrinGestureManager::AdditionControl();
}

void TavrinJoystickManager::DeactivateHandlers() {
  TavrinLogger::LogDevelopment("TavrinJoystickManager: DeactivateHandlers!");
  JoystickState& state = State();
  if (!state.handlers) return;
  TavrinGestureManager::OnDragMoveEvent.Unsubscribe(state.handlers->dragMove);
  TavrinGestureManager::OnFingerUpEvent.Unsubscribe(state.handlers->fingerUp);
  TavrinGestureManager::OnFingerDownEvent.Unsubscribe(state.handlers->fingerDown);
  state.handlers.reset();
}

void TavrinJoystickManager::HandleOnFingerDown(int fingerId, engine::Vector2 fingerPos) {
  JoystickState& state = State();
  // Asked only when a finger goes down, so turning the switch off does not interrupt a hold.
  if (state.isGameInputEnabled && !state.isGameInputEnabled()) return;
  engine::Engine* running = TavrinRunningEngine("TavrinJoystickManager: HandleOnFingerDown");
  if (running == nullptr) return;
  running->GetUi().Raycast(fingerPos, state.raycastResults);
  for (const engine::RaycastResult& result : state.raycastResults) {
    engine::GameObject* hit = result.gameObject.Get();
    TavrinJoystick* joystick = hit != nullptr ? hit->GetComponent<TavrinJoystick>() : nullptr;
    // A hit without a stick is passed over rather than ending the search, so an object listed
    // ahead of a stick does not block it; the first stick in the list wins.
    if (joystick == nullptr) continue;
    // Replaces whatever was still noted under this finger id.
    state.activeJoysticks[fingerId] = joystick;
    joystick->RegisterFinger(fingerPos);
    return;
  }
}

void TavrinJoystickManager::HandleOnDragMove(int fingerId, engine::Vector2 fingerPos, engine::Vector2 /*delta*/) {
  const auto held = State().activeJoysticks.find(fingerId);
  // Fingers that went down away from any stick have no entry and are ignored.
  if (held == State().activeJoysticks.end()) return;
  if (TavrinJoystick* joystick = held->second.Get()) joystick->RegisterFingerMovement(fingerPos);
}

void TavrinJoystickManager::HandleOnFingerUp(int fingerId, engine::Vector2 /*fingerPos*/) {
  const auto held = State().activeJoysticks.find(fingerId);
  if (held == State().activeJoysticks.end()) return;
  if (TavrinJoystick* joystick = held->second.Get()) joystick->ReleaseFinger();
  // Erased even when the reference yields no stick, so the id is free for the next touch. `held`
  // is still valid here because `ReleaseFinger` leaves the map alone.
  State().activeJoysticks.erase(held);
}

void TavrinJoystickManager::Reset() {
  // Must come first: the tokens live in the state replaced below, and without them the handlers
  // could no longer be unsubscribed.
  DeactivateHandlers();
  State() = JoystickState();
}

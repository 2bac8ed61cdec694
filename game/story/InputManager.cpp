/*
 * Feeds the husband movement and talk presses from one shared state record, gated by a single
 * flag. Initialize has to find the input player first, since Update returns without one. A request
 * to change the flag goes straight to Switch or, during a pause, is parked in valueAfterPause;
 * EndPause then sends the parked value through the same Switch, so joystick and husband follow by
 * one route.
 */
#include "game/story/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/input/TavrinJoystick.h"
#include "framework/input/TavrinJoystickManager.h"
#include "framework/ui/TavrinRunningEngine.h"
#include "game/story/BaseTrigger.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"

namespace {

struct State {
  engine::InputPlayer* input = nullptr;
  bool isGameInputEnabled = false;
  bool isPaused = false;
  bool valueAfterPause = false;
  engine::Ref<TavrinJoystick> joystick;
};

State& Current() {
  static State state;
  return state;
}

// The stick and its frame are the joystick's parent; a stick placed at the root shows
// and hides alone.
engine::GameObject& JoystickFrame(TavrinJoystick& joystick) {
  engine::GameObject& own = joystick.GetGameObject();
  return own.Parent() != nullptr ? *own.Parent() : own;
}

}  // namespace

void InputManager::Initialize() {
  if (engine::Engine* engine = TavrinRunningEngine("InputManager: Initialize")) {
    Current().input = engine->GetInput().FindPlayer(PLAYER_NAME);
  }
}

engine::InputPlayer* InputManager::Player() { return Current().input; }

bool InputManager::IsGameInputEnabled() { return Current().isGameInputEnabled; }

void InputManager::SetIsGameInputEnabled(bool enabled) {
  State& state = Current();
  if (state.isPaused) {
    state.valueAfterPause = enabled;
    return;
  }
  Switch(enabled);
}

void InputManager::BeginPause() {
  State& state = Current();
  if (state.isPaused) return;
  // Read before Switch(false) overwrites it. Example: input is on, so true is kept; a conversation
  // begun under the pause writes false; EndPause then finds the switch already at false and
  // nothing changes.
  state.valueAfterPause = state.isGameInputEnabled;
  Switch(false);
  state.isPaused = true;
}

void InputManager::EndPause() {
  State& state = Current();
  if (!state.isPaused) return;
  state.isPaused = false;
  Switch(state.valueAfterPause);
}

bool InputManager::IsPaused() { return Current().isPaused; }

void InputManager::Switch(bool enabled) {
  State& state = Current();
  if (enabled == state.isGameInputEnabled) return;
  state.isGameInputEnabled = enabled;
  engine::log::Warning(enabled ? "GameInput: True" : "GameInput: False");
  if (TavrinJoystick* joystick = Joystick()) JoystickFrame(*joystick).SetActive(enabled);
  if (enabled) return;
  // Update no longer reaches him once the flag is off, so without this empty movement his walking
  // animation would go on.
  if (Husband* husband = GameManager::GetHusband()) husband->ApplyMovement({});
}

TavrinJoystick* InputManager::Joystick() {
  State& state = Current();
  if (!state.joystick) state.joystick = TavrinJoystickManager::GetJoystick(JOYSTICK_NAME);
  return state.joystick.Get();
}

void InputManager::Update() {
  engine::InputPlayer* input = Player();
  if (input == nullptr || !IsGameInputEnabled()) return;
  TavrinJoystick* joystick = Joystick();
  Husband* husband = GameManager::GetHusband();
  if (husband == nullptr) {
    if (joystick != nullptr) joystick->GetGameObject().SetActive(false);
    return;
  }
  const engine::Vector2 axis = input->GetAxis2D(ACTION_MOVE_HORIZONTAL, ACTION_MOVE_VERTICAL);
  // One source is used whole, never a sum: an axis of (1, 0) with squared length 1 beats a pad of
  // (0.6, 0.6) with 0.72.
  const engine::Vector2 pad = joystick != nullptr ? joystick->PressingVector() : engine::Vector2{};
  // The stronger source wins the frame; a tie goes to the joystick.
  husband->ApplyMovement(axis.SquaredLength() > pad.SquaredLength() ? axis : pad);
  if (input->GetButtonDown(ACTION_TALK)) {
    if (BaseTrigger* trigger = husband->ActiveTrigger()) trigger->OnHusbandInteract();
  }
}

// Forgets the input player too, so Initialize has to run again before Update does anything.
void InputManager::Reset() { Current() = State(); }

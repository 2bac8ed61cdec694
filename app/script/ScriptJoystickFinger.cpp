#include "app/script/ScriptJoystickFinger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "framework/input/TavrinGestureManager.h"
#include "framework/input/TavrinJoystick.h"
#include "framework/input/TavrinJoystickManager.h"
#include "game/story/InputManager.h"

namespace app {

namespace {

// Apart from the fingers of `tap` and `drag` (from 0x5C0000) and of the script's taps.
constexpr std::int64_t STICK_FINGER = 0x5D0000;
// The first slide: far enough for the gestures to call it a drag, which they report
// instead of a move; the stick follows the moves after it.
constexpr float SLIDE_PIXELS = 8.0f;
static_assert(SLIDE_PIXELS * SLIDE_PIXELS >= TavrinGestureManager::DRAG_BEGIN_SQUARED_LENGTH);

TavrinJoystick* StickOnScreen() {
  TavrinJoystick* joystick = TavrinJoystickManager::GetJoystick(InputManager::JOYSTICK_NAME);
  return joystick != nullptr && joystick->IsActiveAndEnabled() ? joystick : nullptr;
}

// Screen pixels per unit of the stick's own space, in which its distances are given.
float PixelsPerUnit(const engine::RectTransform& area, engine::Vector2 centre) {
  const float units =
      area.ScreenToLocalPoint(centre + engine::Vector2{1.0f, 0.0f}).x - area.ScreenToLocalPoint(centre).x;
  return units > 0.0f ? 1.0f / units : 1.0f;
}

}  // namespace

bool ScriptJoystickFinger::IsTaken(const TavrinJoystick& joystick) {
  for (const auto& [finger, held] : TavrinJoystickManager::ActiveJoysticks()) {
    if (held.Get() == &joystick) return true;
  }
  return false;
}

engine::Vector2 ScriptJoystickFinger::Hold(engine::Engine& engine, engine::Vector2 movement) {
  const float length = movement.Length();
  TavrinJoystick* joystick = StickOnScreen();
  const auto* area = joystick != nullptr ? joystick->GetComponent<engine::RectTransform>() : nullptr;
  if (length == 0.0f || area == nullptr || !InputManager::IsGameInputEnabled()) {
    Release(engine);
    return {};
  }
  const engine::Vector2 direction = movement / length;
  switch (_stage) {
    case Stage::Up:
      _centre = area->ScreenPosition();
      _position = _centre;
      engine.GetPlatform().Inject(engine::TouchChanged{STICK_FINGER, _centre, engine::TouchPhase::Began});
      _stage = Stage::Down;
      return {};
    case Stage::Down:
      if (!IsTaken(*joystick)) {
        Release(engine);
        return {};
      }
      MoveTo(engine, _centre + direction * SLIDE_PIXELS);
      _stage = Stage::Sliding;
      return {};
    case Stage::Sliding:
    case Stage::Steering:
      break;
  }
  const float travel = std::max(joystick->MaximumTopDistanceFromCenter - joystick->DeadZoneDistance, 0.0f);
  // Just past the dead zone at the least, so even the gentlest push reads.
  const float offset = joystick->DeadZoneDistance + 1.0f + std::min(length, 1.0f) * travel;
  MoveTo(engine, _centre + direction * (offset * PixelsPerUnit(*area, _centre)));
  _stage = Stage::Steering;
  return direction;
}

void ScriptJoystickFinger::MoveTo(engine::Engine& engine, engine::Vector2 screen) {
  // A finger that holds still sends nothing; the stick keeps its deflection.
  if (screen == _position) return;
  _position = screen;
  engine.GetPlatform().Inject(engine::TouchChanged{STICK_FINGER, screen, engine::TouchPhase::Moved});
}

void ScriptJoystickFinger::Release(engine::Engine& engine) {
  if (_stage == Stage::Up) return;
  engine.GetPlatform().Inject(engine::TouchChanged{STICK_FINGER, _position, engine::TouchPhase::Ended});
  _stage = Stage::Up;
}

}  // namespace app

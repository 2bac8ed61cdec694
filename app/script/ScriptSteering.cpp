/*
 * Chooses by platform: a finger on mobile, which needs no setup that could fail, otherwise a stick
 * built from the input map, whose failure is passed on as null with `error` set.
 */
#include "app/script/ScriptSteering.h"

#include "app/script/ScriptJoystickFinger.h"
#include "app/script/ScriptStick.h"
#include "engine/core/Engine.h"
#include "framework/core/GamePlatform.h"

namespace app {

std::unique_ptr<ScriptSteering> ScriptSteering::ForPlatform(engine::Engine& engine, std::string& error) {
  if (PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile))
    return std::make_unique<ScriptJoystickFinger>();
  auto stick = ScriptStick::ForMoveActions(engine.GetInput(), error);
  if (!stick) return nullptr;
  return std::make_unique<ScriptStick>(*stick);
}

}  // namespace app

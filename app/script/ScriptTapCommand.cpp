#include "app/script/ScriptTapCommand.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace app {

namespace {

// Apart from the fingers of `tap` and `drag` (from 0x5C0000) and of the joystick finger.
constexpr std::int64_t TAP_FINGER = 0x5D0001;

}  // namespace

StepResult ScriptTapCommand::Step(ScriptContext& context) {
  engine::Platform& platform = context.engine.GetPlatform();
  if (_down) {
    platform.Inject(engine::TouchChanged{TAP_FINGER, *_down, engine::TouchPhase::Ended});
    return StepResult::Done();
  }
  _down = _findPoint(context);
  if (!_down) return StepResult::Failed(_failure);
  platform.Inject(engine::TouchChanged{TAP_FINGER, *_down, engine::TouchPhase::Began});
  return StepResult::Running();
}

}  // namespace app

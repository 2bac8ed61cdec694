// The condition about the pause: the pause screen is the open child window and the game
// clock stands still.
#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "engine/core/Engine.h"
#include "framework/ui/TavrinSceneManager.h"

namespace app {

void RegisterPauseCommands(ScriptRegistry& registry) {
  registry.AddCondition("paused", 0, [](const ScriptRegistry::Words&, ScriptContext&, std::string&) -> Condition {
    return [](ScriptContext& context) {
      return TavrinSceneManager::ActiveChildWindow() == TavrinChildWindows::Pause &&
             context.engine.GetTime().TimeScale() == 0.0;
    };
  });
}

}  // namespace app

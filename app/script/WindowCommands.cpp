// The conditions about the window manager: which top-level window and which child
// window are active.
#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"
#include "framework/ui/TavrinSceneManager.h"
#include "framework/core/TavrinWindowNames.h"

namespace app {

// Adds two one-argument conditions, "window" and "child-window", to the registry. Each factory
// parses its name once, and the condition it returns compares that value with the scene manager's
// active window anew on each call, so it follows later window changes.
void RegisterWindowCommands(ScriptRegistry& registry) {
  registry.AddCondition("window", 1, [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) -> Condition {
    const auto window = TavrinWindowNames::ParseWindow(arguments[0]);
    // PreviousWindow does parse, but it is refused like an unknown name: the error is set and a
    // null condition returned.
    if (!window || *window == TavrinWindows::PreviousWindow) {
      error = "unknown window: " + arguments[0];
      return nullptr;
    }
    return [window = *window](ScriptContext&) { return TavrinSceneManager::ActiveWindow() == window; };
  });
  registry.AddCondition("child-window", 1, [](const ScriptRegistry::Words& arguments, ScriptContext&, std::string& error) -> Condition {
    const auto window = TavrinWindowNames::ParseChildWindow(arguments[0]);
    if (!window || *window == TavrinChildWindows::PreviousWindow) {
      error = "unknown child window: " + arguments[0];
      return nullptr;
    }
    return [window = *window](ScriptContext&) { return TavrinSceneManager::ActiveChildWindow() == window; };
  });
}

}  // namespace app

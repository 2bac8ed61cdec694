/*
 * Gathers the command groups behind one call; a new group becomes available to scripts only once
 * it is called here too.
 */
#include "app/script/CommandSets.h"
#include "app/script/ScriptRegistry.h"

namespace app {

void RegisterScriptCommands(ScriptRegistry& registry) {
  RegisterCoreCommands(registry);
  RegisterInputCommands(registry);
  RegisterPauseCommands(registry);
  RegisterRenderCommands(registry);
  RegisterSpeechCommands(registry);
  RegisterStoryCommands(registry);
  RegisterTextCommands(registry);
  RegisterWindowCommands(registry);
}

}  // namespace app

#pragma once

namespace app {

class ScriptRegistry;

// One function per group of script commands, each in its own source file.
void RegisterCoreCommands(ScriptRegistry& registry);
void RegisterInputCommands(ScriptRegistry& registry);
void RegisterPauseCommands(ScriptRegistry& registry);
void RegisterRenderCommands(ScriptRegistry& registry);
void RegisterSpeechCommands(ScriptRegistry& registry);
void RegisterStoryCommands(ScriptRegistry& registry);
void RegisterTextCommands(ScriptRegistry& registry);
void RegisterWindowCommands(ScriptRegistry& registry);

}  // namespace app

/*
 * Resolves a clip name through the button's engine; an empty name gives null without a lookup.
 */
#include "framework/ui/TavrinButtonClip.h"

#include "engine/core/Engine.h"

TavrinUISound::Clip TavrinButtonClip::Find(const engine::Component& button, std::string_view name) {
  if (name.empty()) return nullptr;
  engine::Engine& engine = button.GetEngine();
  return engine.GetAudio().ClipByName(engine.GetResources(), name);
}

#pragma once

#include <string_view>

#include "framework/ui/TavrinUISound.h"

namespace engine {
class Component;
}

/// The clip a sound button names: decoded once by the engine's audio system; none for an
/// empty name, and none with the engine's log line for a missing or broken clip.
class TavrinButtonClip {
 public:
  static TavrinUISound::Clip Find(const engine::Component& button, std::string_view name);
};

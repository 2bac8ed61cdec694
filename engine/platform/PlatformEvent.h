#pragma once

#include <variant>

namespace engine {

/// The window or the system asks the game to close.
struct QuitRequested {};
/// The application went to the background (minimised, phone screen off) or came back.
struct ApplicationPaused {
  bool paused = true;
};

/// What a backend reports in a frame. Real events and injected ones (scripted play) are
/// the same values and take the same path from here on.
using PlatformEvent = std::variant<QuitRequested, ApplicationPaused>;

}  // namespace engine

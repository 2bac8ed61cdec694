#pragma once

#include <cstdint>

/// The top-level windows. `PreviousWindow` stands for the window that was active before
/// the current one.
enum class TavrinWindows : std::int32_t {
  PreviousWindow = -1,
  Preload = 0,
  Loading = 1,
  MainMenu = 2,
  Game = 3,
  Credits = 4,
};

/// The child windows shown over a top-level window. `PreviousWindow` stands for the child
/// window that was active before the current one; `None` for no child window.
enum class TavrinChildWindows : std::int32_t {
  PreviousWindow = -1,
  None = 0,
  InformationScreen = 1,
  Settings = 2,
  Speech = 3,
  Pause = 4,
};

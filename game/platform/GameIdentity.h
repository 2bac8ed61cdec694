#pragma once

namespace game {

/// How the game names itself to the system: window title, per-user data folder.
struct GameIdentity {
  static const char* const TITLE;
  static const char* const ORGANIZATION;
  static const char* const APPLICATION;
};

}  // namespace game

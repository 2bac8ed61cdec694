#pragma once

class TavrinJoystick;

namespace engine {
class InputPlayer;
}

/// Turns the player's input into the husband's movement and talk. Each frame, while game
/// input is on, it hands the husband the stronger of the input map's axes (keyboard or
/// pad) and the on-screen joystick "Game", a tie going to the joystick, and passes a
/// "Talk" press to the zone he stands in.
///
/// `IsGameInputEnabled` is the one switch for all player control; the acts, zones,
/// speech and pause screens flip it. Switching it shows or hides the joystick, and
/// switching it off stops the husband in the same call.
///
/// The pause screen holds the switch off while it is open (`BeginPause` to `EndPause`).
/// Whatever is written to it meanwhile (an act shown, a conversation started under the
/// pause) changes only the value the end of the pause restores, so closing the pause
/// leaves input as the game last asked for it.
///
/// A class-wide service with no instance; the app root runs `Update` every frame after
/// the game state's. Main thread only.
class InputManager {
 public:
  static constexpr const char* PLAYER_NAME = "Lumenhold";
  static constexpr const char* JOYSTICK_NAME = "Game";
  static constexpr const char* ACTION_MOVE_HORIZONTAL = "Move Horizontal";
  static constexpr const char* ACTION_MOVE_VERTICAL = "Move Vertical";
  static constexpr const char* ACTION_TALK = "Talk";

  /// Looks up the input map's player "Lumenhold" (again on every call). Nothing is
  /// processed before it has run.
  static void Initialize();
  static void Update();

  /// False while the pause is open.
  static bool IsGameInputEnabled();
  /// A new value is logged ("GameInput: True") to the engine's log and runs the enable or
  /// disable step; writing the current value does nothing. While the pause is open it
  /// only becomes the value to restore.
  static void SetIsGameInputEnabled(bool enabled);

  /// Keeps the current value to restore and switches input off; nothing while the pause
  /// is open already.
  static void BeginPause();
  /// Writes the value to restore to the switch; nothing while no pause is open.
  static void EndPause();
  static bool IsPaused();

  /// The joystick registered as "Game", looked up again once the one kept is gone; null
  /// without one.
  static TavrinJoystick* Joystick();

  /// Back to the state a run begins with (tests).
  static void Reset();

 private:
  static engine::InputPlayer* Player();
  /// The switch itself, past the pause.
  static void Switch(bool enabled);
};

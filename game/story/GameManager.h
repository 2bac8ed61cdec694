#pragma once

#include <unordered_set>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "game/story/Beasts.h"

class BaseAct;
class GameController;
class Husband;

/// The state of one play-through: whether the story has started, is paused or is over,
/// the husband, and the beasts Jonas has talked to in the current stretch of the story
/// (the story's only score). Nothing of it is saved.
///
/// A class-wide service with no instance; the app root runs `Update` every frame before
/// the game input's. Main thread only.
class GameManager {
 public:
  /// Raised inside the call that changed the set of talked beasts, in subscription order.
  static inline engine::Event<> OnTalkedBeastCountChanged;

  static const std::unordered_set<Beasts>& TalkedBeasts();

  /// The game window's controller; it sets itself when it is created and clears itself
  /// when it is destroyed. Pause, resume, game over and restart need it.
  static GameController* GetGameController();
  static void SetGameController(GameController* controller);

  /// The one husband; null before it is made and once it is destroyed. The husband sets
  /// itself when it is created, replacing any earlier one.
  static Husband* GetHusband();
  static void SetHusband(Husband* husband);

  static bool IsPaused();
  static void SetPaused(bool paused);
  static bool IsGameOver();
  static void SetGameOver(bool gameOver);
  /// Set when the bedroom's opening fade ends.
  static bool IsGameStarted();
  static void SetGameStarted(bool started);
  /// Started, not paused and not over.
  static bool CanCallUpdate();

  /// The per-frame step: the depth sort, while `CanCallUpdate`.
  static void Update();
  static void StartGame();

  /// Counts the beast; true, with `OnTalkedBeastCountChanged`, when it was not counted
  /// yet; false and no event otherwise.
  static bool TalkToBeast(Beasts beast);
  /// Begins a new stretch; raises the event only when a beast was counted.
  static void ClearTalkedBeasts();
  static int GetTalkedBeastCount();

  /// Makes the husband from the template "Husband" when there is none, and hangs him
  /// under the act's object, keeping his world position.
  static void EnsureHusbandInAct(BaseAct& act);

  /// Pauses and shows the game window's pause menu; a pending resume is dropped.
  static void PauseGame();
  /// Hides the child menu and clears `IsPaused` at the end of the frame.
  static void ResumeGame();
  static void GameOver();
  static void RestartGame();
  /// Not paused, not over, not started; the child menu hidden.
  static void RemoveAllElements();

  /// Back to the state a run begins with, for hosts that begin another run in the same
  /// process (tests). Subscriptions are left alone.
  static void Reset();

 private:
  static engine::Routine ResumeRoutine();
};

#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "framework/core/TavrinWindows.h"
#include "framework/ui/TavrinAutoResetGate.h"

/// The window manager: which top-level window and which child window are open. Each
/// window is a UI scene whose controller (`TavrinUIController`) shows and hides it; the
/// manager preloads the configured UI scenes at start-up, runs the change from one
/// top-level window to the next as a sequence of steps that other code can hold, and
/// keeps one step of history for both kinds of window, so `PreviousWindow` means "back".
///
/// A top-level change (`OpenWindow`) opens both gates, records the new active and
/// previous window and raises `OnWindowChangeSequenceBegin`; a handler may take a gate
/// (`TryWait`) to hold the next step and set it again later (a transition animation).
/// Then the old window's controller hides, `OnWindowClosed` is raised, the new window's
/// controller shows and `OnWindowOpened` is raised. With no gate held, all of it runs
/// inside the `OpenWindow` call; a held step is tested again at the end of every frame,
/// without limit, and then uses the active and previous windows of that moment.
///
/// The windows with a controller: `MainMenu`, `Game` and `Credits` (classes
/// `MainMenuController`, `GameController`, `CreditsController`), and the child windows
/// `Settings` and `Pause` (`SettingsController`, `PauseController`). Child windows open
/// and close above the current window without the gated sequence.
///
/// A class-wide service with no instance. Main thread only; loading and held steps need
/// the scheduler object.
class TavrinSceneManager {
 public:
  /// Queues the scenes of `UIsToPreload`, then those of `ChildUIsToPreload`, then the
  /// initial window's scene (always, last) from the configuration.
  static void StartPreloading();
  /// Appends a scene name to the preload queue, and starts loading when no preload is in
  /// flight. Scenes load one at a time, in queue order.
  static void QueueSceneToLoad(std::string scene);
  /// Loads the next queued scene, continuing with the one after when it is done; with
  /// the queue empty, starts the recycler's loading (`TavrinRecycler::LoadAssets`).
  static void LoadNextPreloadedScene();

  /// The UI scene of a window: "Scenes/UI/" followed by the value's name, each "_" in
  /// it a folder separator ("Scenes/UI/MainMenu", "Scenes/UI/Pause").
  static std::string ResolveSceneName(TavrinWindows window);
  static std::string ResolveSceneName(TavrinChildWindows childWindow);

  /// Opens the configured `InitialScene`.
  static void OpenInitialScene();
  /// Starts a top-level window change; `PreviousWindow` goes back to the window before.
  static void OpenWindow(TavrinWindows window);
  /// The closing step: hides the window's controller, then raises `OnWindowClosed` and
  /// goes on to the opening step once the open gate lets it.
  static void CloseWindowOperation(TavrinWindows window);
  /// The opening step: shows the window's controller, then raises `OnWindowOpened`.
  static void OpenWindowOperation(TavrinWindows window);
  /// Routines that test their gate at once and then at the end of every frame, and run
  /// the closing step for the previous window (respectively the opening step for the
  /// active one) once it lets them.
  static engine::Routine WaitToCloseOldWindow();
  static engine::Routine WaitToOpenNewWindow();

  /// Closes the open child window, then opens this one; `PreviousWindow` reopens the
  /// child window that was open before.
  static void OpenChildWindow(TavrinChildWindows window);
  static void CloseChildWindow();

  /// The window being opened or open, and the one that was active before it.
  static TavrinWindows ActiveWindow();
  static TavrinWindows PreviousWindow();
  static TavrinChildWindows ActiveChildWindow();
  static void SetActiveChildWindow(TavrinChildWindows window);
  static TavrinChildWindows PreviousChildWindow();
  static void SetPreviousChildWindow(TavrinChildWindows window);

  /// Back to the state a run begins with: `Preload` active and previous, no child
  /// window, an empty preload queue, both gates closed. Subscriptions are left alone.
  /// For hosts that begin another run in the same process (tests).
  static void Reset();

  /// Let the closing and the opening step of a window change run.
  static inline TavrinAutoResetGate CloseOldWindowEvent;
  static inline TavrinAutoResetGate OpenNewWindowEvent;

  /// (old window, new window), at the start of every top-level change.
  static inline engine::Event<TavrinWindows, TavrinWindows> OnWindowChangeSequenceBegin;
  static inline engine::Event<TavrinWindows> OnWindowClosed;
  static inline engine::Event<TavrinWindows> OnWindowOpened;
  /// Raised also when the window is `None`.
  static inline engine::Event<TavrinChildWindows> OnChildWindowClosed;
  static inline engine::Event<TavrinChildWindows> OnChildWindowOpened;
};

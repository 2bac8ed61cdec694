#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/ui/TavrinUIController.h"

namespace engine {
class FollowCamera;
class GameObject;
class Text;
}  // namespace engine

class PauseMenuController;
class GameOverMenuController;

/// The game screen, the window `Game`: the game camera the acts aim, the talked-beast
/// counter ("3/16"), and on phones the joystick and the talk and pause buttons. When it
/// is shown it puts the camera back to the acts' normal size and opens the prologue; while
/// it is shown the cursor is hidden, and Escape or the application going to the
/// background opens the child window `Pause`.
///
/// It is the game state's game controller from its creation to its destruction. The two
/// in-game child menus (pause and game over) are optional objects the game state switches.
class GameController final : public TavrinUIController {
 public:
  enum class ChildWindows : std::int32_t { None = 0, PauseMenu = 1, GameOverMenu = 2 };
  /// Who the camera overrider is among the camera's overriders.
  static constexpr int CAMERA_STABILIZER_ORDER = 999;

  using TavrinUIController::TavrinUIController;
  static void DeclareFields(engine::FieldList<GameController>& fields);

  engine::Ref<engine::GameObject> ChildWindowsHolder;
  engine::Ref<PauseMenuController> PauseMenu;
  engine::Ref<GameOverMenuController> GameOverMenu;
  engine::Ref<engine::Text> ScoreLabel;
  engine::Ref<engine::FollowCamera> GameCamera;

  void ShowScore();
  void HideScore();
  /// Hides the menu shown, then shows `window`'s.
  void ShowChildWindow(ChildWindows window);
  void HideChildWindow();
  ChildWindows ActiveChildWindow() const { return _activeChildWindow; }

  void Show() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnEscapeButtonPressed() override;

 private:
  engine::GameObject* MenuObject(ChildWindows window) const;

  ChildWindows _activeChildWindow = ChildWindows::None;
  int _shownCount = -1;
};

/// Marks the object of the game screen's pause menu.
class PauseMenuController final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
};

/// Marks the object of the game screen's game-over menu.
class GameOverMenuController final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
};

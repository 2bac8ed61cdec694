#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/TavrinUISound.h"

class GameController;

/// The component on the root object of an act's scene (the object named like the act).
/// It registers the act with the act manager when it is created, hidden, and removes it
/// when it is destroyed; the act manager shows, hides and starts it. The common start points the
/// game camera at the act: its limits, the husband followed (`CenterOnHusband`) or the
/// origin, and cross-fades the background music to the act's own.
///
/// The story's acts derive from it and run their script in `StartAct` after the common
/// start. Main thread only.
class BaseAct : public engine::Behaviour {
 public:
  /// Each half of the music cross-fade.
  static constexpr float MUSIC_FADE_SECONDS = 1.5f;

  using engine::Behaviour::Behaviour;

  bool UseBoundaries = false;
  /// World units.
  int TopBoundary = 0;
  int BottomBoundary = 0;
  int LeftBoundary = 0;
  int RightBoundary = 0;
  /// Brings the husband into the act and makes the camera follow him.
  bool CenterOnHusband = false;
  /// The act's music (asset name); empty keeps whatever plays.
  std::string BackgroundMusic;

  /// The game window's controller, found by the common start; null before it or without
  /// a game window.
  GameController* GetGameController() const;

  /// The common start; the story's acts call it first.
  virtual void StartAct();
  /// Activates the act's object, then switches game input on.
  virtual void ShowAct();
  /// Deactivates the act's object, then switches game input off.
  virtual void HideAct();

  /// Reads the common fields; each act type's `DeclareFields` calls it first.
  template <typename T>
  static void DeclareActFields(engine::FieldList<T>& fields) {
    fields.Add("UseBoundaries", static_cast<bool T::*>(&BaseAct::UseBoundaries))
        .Add("TopBoundary", static_cast<int T::*>(&BaseAct::TopBoundary))
        .Add("BottomBoundary", static_cast<int T::*>(&BaseAct::BottomBoundary))
        .Add("LeftBoundary", static_cast<int T::*>(&BaseAct::LeftBoundary))
        .Add("RightBoundary", static_cast<int T::*>(&BaseAct::RightBoundary))
        .Add("CenterOnHusband", static_cast<bool T::*>(&BaseAct::CenterOnHusband))
        .Asset("BackgroundMusic", static_cast<std::string T::*>(&BaseAct::BackgroundMusic), "clip");
  }

 protected:
  /// Registers the act under its object's name and hides it; overrides call this first.
  void Awake() override;
  /// Removes the act from the registry; overrides call this last.
  void OnDestroy() override;

 private:
  void AimCamera();
  void CrossFadeMusic();

  engine::Ref<GameController> _gameController;
  TavrinUISound::Clip _backgroundMusic;
};

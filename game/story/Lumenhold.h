#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/TavrinUISound.h"

class SteamClient;

/// The game's own root, placed in the first scene beside the framework root: one
/// instance for the whole run (a later copy destroys itself at once). It runs the
/// story's frame steps (the game state's, then the game input's) from the framework's
/// frame step, holds the door knock the story plays, and owns the store client.
class Lumenhold final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;
  static void DeclareFields(engine::FieldList<Lumenhold>& fields);

  /// The one live root; null before it is created and after it is destroyed.
  static Lumenhold* Instance();

  /// The door knock's asset name.
  std::string AudioClip_DoorKnock;
  /// The decoded knock; none when the asset is missing.
  const TavrinUISound::Clip& DoorKnock() const { return _doorKnock; }
  SteamClient* GetSteamClient() const { return _steamClient; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StepGameState();
  void StepGameInput();

  TavrinUISound::Clip _doorKnock;
  SteamClient* _steamClient = nullptr;
};

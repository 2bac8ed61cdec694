/*
 * Keeps one root object alive across scene loads and drives the story from the framework's frame
 * step. Awake claims the instance, then sets up the client, the sound and the subscriptions;
 * OnDestroy ends the subscriptions, disposes of the client and gives up the instance last.
 */
#include "game/story/Lumenhold.h"

#include <exception>

#include "engine/core/Engine.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"
#include "framework/input/TavrinJoystickManager.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/story/GameManager.h"
#include "game/story/InputManager.h"
#include "game/story/NullSteamClient.h"

namespace {

const bool registered = engine::RegisterComponent<Lumenhold>("Lumenhold");

engine::Ref<Lumenhold>& CurrentInstance() {
  static engine::Ref<Lumenhold> instance;
  return instance;
}

}  // namespace

void Lumenhold::DeclareFields(engine::FieldList<Lumenhold>& fields) {
  fields.Asset("AudioClip_DoorKnock", &Lumenhold::AudioClip_DoorKnock, "clip");
}

Lumenhold* Lumenhold::Instance() { return CurrentInstance().Get(); }

void Lumenhold::Awake() {
  // A later copy leaves before it subscribes or takes a client, so its own OnDestroy touches
  // nothing of the first root's.
  if (Instance() != nullptr) {
    GetEngine().DestroyImmediate(GetGameObject());
    return;
  }
  GetEngine().DontDestroyOnLoad(GetGameObject());
  CurrentInstance() = this;
  _steamClient = &NullSteamClient::Create();
  _doorKnock = TavrinButtonClip::Find(*this, AudioClip_DoorKnock);
  // The story's frame steps, the game state's first.
  Tavrin::OnFrameStep.Subscribe(this, &Lumenhold::StepGameState);
  Tavrin::OnFrameStep.Subscribe(this, &Lumenhold::StepGameInput);
  // Hands over the function, not its present value, so the switch can be asked at any later time.
  TavrinJoystickManager::SetGameInputSwitch(&InputManager::IsGameInputEnabled);
}

void Lumenhold::Update() {
  if (_steamClient != nullptr) _steamClient->Update();
}

void Lumenhold::OnDestroy() {
  TavrinLogger::LogInformation("Lumenhold OnDestroy!");
  Tavrin::OnFrameStep.Unsubscribe(this);
  if (_steamClient != nullptr) {
    // An exception must not get out here, or the pointer and the instance below would not be
    // cleared.
    try {
      _steamClient->Dispose();
    } catch (const std::exception& exception) {
      TavrinLogger::LogError("Exception captured while closing SteamClient: {0}", exception.what());
    }
    _steamClient = nullptr;
  }
  if (Instance() == this) CurrentInstance() = nullptr;
}

void Lumenhold::StepGameState() { GameManager::Update(); }

void Lumenhold::StepGameInput() { InputManager::Update(); }

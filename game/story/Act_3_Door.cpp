/*
 * Sets the dark room up on each entry and then waits on two events in turn. The count event, once
 * Memory is among the talked beasts, shows the door and subscribes to the end of speech; that
 * second event plays the creak. Each listener drops itself after doing its work, and hiding the
 * act drops both.
 */
#include "game/story/Act_3_Door.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/screens/GameController.h"
#include "game/story/ActObjects.h"
#include "game/story/Constants.h"
#include "game/story/GameManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = engine::RegisterComponent<Act_3_Door>("Act_3_Door");

constexpr int ACT_MUSIC_LAYER = 0;

}  // namespace

void Act_3_Door::DeclareFields(engine::FieldList<Act_3_Door>& fields) {
  using T = Act_3_Door;
  DeclareActFields(fields);
  fields.Add("Trigger_Door", &T::Trigger_Door)
      .Add("Object_Darkness", &T::Object_Darkness)
      .Asset("Sound_DoorCreak", &T::Sound_DoorCreak, "clip");
}

void Act_3_Door::Awake() {
  BaseAct::Awake();
  _doorCreak = TavrinButtonClip::Find(*this, Sound_DoorCreak);
}

void Act_3_Door::StartAct() {
  BaseAct::StartAct();
  ActObjects::SetActive(*this, Trigger_Door.Get(), "Trigger_Door", false);
  ActObjects::SetActive(*this, Object_Darkness.Get(), "Object_Darkness", true);
  GameController* game = GetGameController();
  if (engine::FollowCamera* camera = game != nullptr ? game->GameCamera.Get() : nullptr) {
    camera->UpdateScreenSize(Constants::CAMERA_NORMAL_SIZE, 0.0f, engine::Ease::InOutQuad);
  }
  if (game != nullptr) game->HideScore();
  _speech.Find();
  // The instant fade to black gives the slower fade a known starting point, whatever darkness the
  // act before left.
  _speech.Fade(1.0f, 0.0f);
  _speech.Fade(0.0f, FADE_IN_SECONDS);
  // Clearing comes before subscribing, so a Memory entry left from an earlier run cannot open the
  // door and this reset is not reported to the new listener.
  GameManager::ClearTalkedBeasts();
  _countListener = engine::ScopedConnection(
      GameManager::OnTalkedBeastCountChanged,
      GameManager::OnTalkedBeastCountChanged.Subscribe([this] { AfterJonasTalkedToMemory(); }));
  if (engine::AudioSource* music = TavrinUISound::GetBackgroundMusic(ACT_MUSIC_LAYER)) {
    // The volume starts from 0 so that the tween is heard as a fade in, up to the maximum volume
    // in force on entry.
    music->SetVolume(0.0f);
    engine::TweenVolume(*music, Tavrin::GetMaximumSoundVolume(), MUSIC_FADE_IN_SECONDS);
  }
}

void Act_3_Door::HideAct() {
  BaseAct::HideAct();
  _countListener.Reset();
  _speechListener.Reset();
}

void Act_3_Door::AfterJonasTalkedToMemory() {
  // Memory is the one beast here; a count that changes for any other reason opens nothing.
  if (!GameManager::TalkedBeasts().contains(Beasts::Memory)) return;
  // Dropped only once Memory is found, so earlier changes keep the act listening while later ones
  // cannot show the door or subscribe to the speech again.
  _countListener.Reset();
  ActObjects::SetActive(*this, Trigger_Door.Get(), "Trigger_Door", true);
  ActObjects::SetActive(*this, Object_Darkness.Get(), "Object_Darkness", false);
  // Her conversation starts right after the count changed.
  _speechListener = engine::ScopedConnection(
      SpeechController::OnSpeechControllerActionsCompleted,
      SpeechController::OnSpeechControllerActionsCompleted.Subscribe([this] { OnMemorySpeechCompleted(); }));
}

void Act_3_Door::OnMemorySpeechCompleted() {
  _speechListener.Reset();
  TavrinUISound::PlaySound(_doorCreak, 1.0f, 1.0f);
}

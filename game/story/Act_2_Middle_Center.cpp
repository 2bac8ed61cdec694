/*
 * Starts the hall in one of two ways, chosen by the previous act: from the bedroom it resets the
 * count and plays the welcome, from anywhere else it goes straight on. The count then decides both
 * the knock and which of the two manipulative beasts is active. The sound clips are looked up once
 * in Awake and reused on each entry.
 */
#include "game/story/Act_2_Middle_Center.h"

#include "engine/core/GameObject.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/screens/GameController.h"
#include "game/story/ActManager.h"
#include "game/story/ActObjects.h"
#include "game/story/Act_2_Generic.h"
#include "game/story/Constants.h"
#include "game/story/GameManager.h"
#include "game/story/SpeechController.h"
#include "game/story/Trigger_Talk_Beast.h"

namespace {

const bool registered = engine::RegisterComponent<Act_2_Middle_Center>("Act_2_Middle_Center");

}  // namespace

void Act_2_Middle_Center::DeclareFields(engine::FieldList<Act_2_Middle_Center>& fields) {
  using T = Act_2_Middle_Center;
  DeclareActFields(fields);
  fields.Asset("SecondaryBackgroundAudlioClip", &T::SecondaryBackgroundAudlioClip, "clip")
      .Asset("AudioClip_DoorClose", &T::AudioClip_DoorClose, "clip")
      .Asset("AudioClip_ManipulationTalk", &T::AudioClip_ManipulationTalk, "clip")
      .Add("ManipulativeNormal", &T::ManipulativeNormal)
      .Add("ManipulativeSpecial", &T::ManipulativeSpecial);
}

void Act_2_Middle_Center::Awake() {
  BaseAct::Awake();
  _houseLayer = TavrinButtonClip::Find(*this, SecondaryBackgroundAudlioClip);
  _doorClose = TavrinButtonClip::Find(*this, AudioClip_DoorClose);
  _manipulationTalk = TavrinButtonClip::Find(*this, AudioClip_ManipulationTalk);
}

void Act_2_Middle_Center::StartAct() {
  BaseAct::StartAct();
  _speech.Find();
  // Only coming down the stairs begins the house; the way back up is closed.
  if (ActManager::PreviousAct() == Acts::Act_1_Bedroom) Welcome();
  // Both checks read the count after Welcome may have cleared it. Arriving from the bedroom
  // therefore gives no knock and the normal beast, even if an earlier run had heard them all.
  Act_2_Generic::KnockWhenEveryBeastIsHeard();
  ShowManipulative(GameManager::GetTalkedBeastCount() == Constants::MAXIMUM_BEAST_COUNT);
}

void Act_2_Middle_Center::Welcome() {
  GameManager::ClearTalkedBeasts();
  if (GameController* game = GetGameController()) game->ShowScore();
  _speech.Talk(false, SpeechController::RED, WELCOME_LINES);
  TavrinUISound::PlayBackgroundMusic(_houseLayer, HOUSE_LAYER_VOLUME, 1.0f, HOUSE_LAYER);
  TavrinUISound::PlaySound(_doorClose, DOOR_CLOSE_VOLUME, 1.0f);
  StartRoutine(Whisper());
}

engine::Routine Act_2_Middle_Center::Whisper() {
  co_await engine::Seconds(WHISPER_DELAY_SECONDS);
  TavrinUISound::PlaySound(_manipulationTalk, WHISPER_VOLUME, 1.0f);
}

void Act_2_Middle_Center::ShowManipulative(bool allHeard) {
  // An unset zone becomes a null object, so ActObjects logs the field's name instead of this code
  // dereferencing an empty reference.
  const auto objectOf = [](const engine::Ref<Trigger_Talk_Beast>& zone) {
    return zone ? &zone->GetGameObject() : nullptr;
  };
  ActObjects::SetActive(*this, objectOf(ManipulativeNormal), "ManipulativeNormal", !allHeard);
  ActObjects::SetActive(*this, objectOf(ManipulativeSpecial), "ManipulativeSpecial", allHeard);
}

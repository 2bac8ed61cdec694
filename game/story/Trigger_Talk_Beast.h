#pragma once

#include <string>

#include "framework/ui/TavrinUISound.h"
#include "game/story/BaseTrigger.h"
#include "game/story/BeastSpeechPrefixes.h"
#include "game/story/Beasts.h"

/// A beast's zone, a child of the beast's object. Talking in it counts the beast
/// (`GameManager::TalkToBeast`), sounds the beast's voice and, with `FaceJonas`, turns
/// the beast to face him. On phones the zone is half as large again.
class Trigger_Talk_Beast final : public BaseTrigger {
 public:
  using BaseTrigger::BaseTrigger;
  static void DeclareFields(engine::FieldList<Trigger_Talk_Beast>& fields);

  Beasts Beast = Beasts::Addiction;
  BeastSpeechPrefixes Prefix = BeastSpeechPrefixes::Act_2;
  bool FaceJonas = false;
  /// The beast's picture faces right when unrotated.
  bool IsLookingToRight = false;
  /// The voice's asset name; empty for none.
  std::string PrimaryAudio;

  /// "Speech_{Prefix}_Beast_{Beast}_", the keys of the beast's conversation.
  std::string ConversationPrefix() const;

  void OnHusbandEnter(Directions enterDirection) override;
  void OnHusbandExit(Directions exitDirection) override;
  void OnHusbandInteract() override;

 protected:
  void Awake() override;

 private:
  void TurnToHusband();

  TavrinUISound::Clip _primaryAudio;
};

#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/ui/TavrinUISound.h"
#include "game/story/BaseAct.h"
#include "game/story/StorySpeech.h"

class Trigger_Talk_Beast;

/// The hall, where Jonas comes down from the bedroom. Coming from the bedroom begins the
/// house's stretch of the story: the count starts at 0 and shows, the house greets him
/// in red, its second music layer comes in, the door behind him closes and half a second
/// later the manipulation whispers. Coming from anywhere else skips that welcome.
///
/// Once every beast of the house is heard, entering sounds the knock and the hall's
/// manipulative beast is the special one that sends him to the door.
class Act_2_Middle_Center final : public BaseAct {
 public:
  static constexpr const char* WELCOME_LINES = "Speech_Act_2_Enter_";
  static constexpr int HOUSE_LAYER = 1;
  static constexpr float HOUSE_LAYER_VOLUME = 0.15f;
  static constexpr float DOOR_CLOSE_VOLUME = 0.5f;
  static constexpr float WHISPER_DELAY_SECONDS = 0.5f;
  static constexpr float WHISPER_VOLUME = 0.5f;

  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_2_Middle_Center>& fields);

  /// Asset names of the house's music layer, the closing door and the whisper.
  std::string SecondaryBackgroundAudlioClip;
  std::string AudioClip_DoorClose;
  std::string AudioClip_ManipulationTalk;
  /// The manipulative beast while the house still has beasts to hear, and once all are.
  engine::Ref<Trigger_Talk_Beast> ManipulativeNormal;
  engine::Ref<Trigger_Talk_Beast> ManipulativeSpecial;

  void StartAct() override;

 protected:
  void Awake() override;

 private:
  void Welcome();
  engine::Routine Whisper();
  void ShowManipulative(bool allHeard);

  StorySpeech _speech{*this};
  TavrinUISound::Clip _houseLayer;
  TavrinUISound::Clip _doorClose;
  TavrinUISound::Clip _manipulationTalk;
};

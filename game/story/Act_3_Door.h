#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/ui/TavrinUISound.h"
#include "game/story/BaseAct.h"
#include "game/story/StorySpeech.h"

namespace engine {
class GameObject;
}

/// After the mirror: darkness around Jonas, the score gone, one white beast left. When
/// he first talks to Memory, a door of light appears and the darkness lifts; when her
/// conversation ends, the door creaks.
///
/// Hiding the act stops its listening: a later conversation elsewhere creaks no door.
class Act_3_Door final : public BaseAct {
 public:
  static constexpr float FADE_IN_SECONDS = 1.2f;
  static constexpr float MUSIC_FADE_IN_SECONDS = 2.5f;

  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_3_Door>& fields);

  /// The way out, shown once Memory speaks.
  engine::Ref<engine::GameObject> Trigger_Door;
  /// The darkness around the lit circle, until Memory speaks.
  engine::Ref<engine::GameObject> Object_Darkness;
  /// Asset name of the creak.
  std::string Sound_DoorCreak;

  void StartAct() override;
  /// Also stops listening to the count and to the speech screen.
  void HideAct() override;

 protected:
  void Awake() override;

 private:
  void AfterJonasTalkedToMemory();
  void OnMemorySpeechCompleted();

  StorySpeech _speech{*this};
  TavrinUISound::Clip _doorCreak;
  engine::ScopedConnection _countListener;
  engine::ScopedConnection _speechListener;
};

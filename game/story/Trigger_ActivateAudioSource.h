#pragma once

#include "engine/core/Ref.h"
#include "game/story/BaseTrigger.h"

namespace engine {
class AudioSource;
}

/// An ambient sound that comes closer while Jonas stands in the zone: the source plays
/// at `OutVoice` and fades to `InVoice` over a second when he enters, and back when he
/// leaves (both times the root's maximum sound volume).
class Trigger_ActivateAudioSource final : public BaseTrigger {
 public:
  static constexpr float FADE_SECONDS = 1.0f;

  using BaseTrigger::BaseTrigger;
  static void DeclareFields(engine::FieldList<Trigger_ActivateAudioSource>& fields);

  engine::Ref<engine::AudioSource> AudioSource;
  float OutVoice = 0.0f;
  float InVoice = 0.2f;

  void OnHusbandEnter(Directions enterDirection) override;
  void OnHusbandExit(Directions exitDirection) override;

 protected:
  void OnEnable() override;

 private:
  void FadeTo(float voice);
};

/*
 * Keeps a sound source at one of two levels, depending on whether the husband is in the zone.
 * Enabling sets the outer level at once, and entering or leaving starts a timed fade to the other.
 */
#include "game/story/Trigger_ActivateAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"

namespace {

const bool registered = engine::RegisterComponent<Trigger_ActivateAudioSource>("Trigger_ActivateAudioSource");

}  // namespace

void Trigger_ActivateAudioSource::DeclareFields(engine::FieldList<Trigger_ActivateAudioSource>& fields) {
  using T = Trigger_ActivateAudioSource;
  fields.Add("AudioSource", &T::AudioSource).Add("OutVoice", &T::OutVoice).Add("InVoice", &T::InVoice);
}

void Trigger_ActivateAudioSource::OnEnable() {
  engine::AudioSource* source = AudioSource.Get();
  if (source == nullptr) {
    TavrinLogger::LogError("Trigger_ActivateAudioSource: {0} has no audio source to fade!", GetGameObject().Path());
    return;
  }
  source->SetVolume(OutVoice * Tavrin::GetMaximumSoundVolume());
}

void Trigger_ActivateAudioSource::OnHusbandEnter(Directions /*enterDirection*/) { FadeTo(InVoice); }
void Trigger_ActivateAudioSource::OnHusbandExit(Directions /*exitDirection*/) { FadeTo(OutVoice); }

void Trigger_ActivateAudioSource::FadeTo(float voice) {
  engine::AudioSource* source = AudioSource.Get();
  // Returns without a message, as OnEnable has already logged the missing source.
  if (source == nullptr) return;
  // The target is a share of the maximum, read when the fade starts: an InVoice of 0.2 with a
  // maximum of 0.5 fades to 0.1.
  engine::TweenVolume(*source, voice * Tavrin::GetMaximumSoundVolume(), FADE_SECONDS);
}

/*
 * Plays a clip on each click; the clip is resolved once in `Awake`, so changing `AudioClip` later
 * does not change the sound.
 */
#include "framework/ui/TavrinButtonSound.h"

#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinButtonClip.h"

namespace {
const bool registered = engine::RegisterComponent<TavrinButtonSound>("TavrinButtonSound");
}  // namespace

void TavrinButtonSound::DeclareFields(engine::FieldList<TavrinButtonSound>& fields) {
  fields.Asset("AudioClip", &TavrinButtonSound::AudioClip, "clip")
      .Add("Volume", &TavrinButtonSound::Volume)
      .Add("Pitch", &TavrinButtonSound::Pitch);
}

void TavrinButtonSound::Awake() {
  // Fetches the UI button that decides whether a click reaches `OnClick`.
  TavrinButton::Awake();
  _clip = TavrinButtonClip::Find(*this, AudioClip);
}

void TavrinButtonSound::OnClick() {
  TavrinLogger::LogDevelopment("TavrinButtonSound: OnClick: {0}!", AudioClip);
  TavrinUISound::PlaySound(_clip, Volume, Pitch);
}

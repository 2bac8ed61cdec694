/*
 * Gives each of the five pointer events a clip of its own. `Awake` resolves the configured names
 * to clips once, and the hooks that the base class calls then choose a clip and pass it to `Play`,
 * which logs the event and starts the sound.
 */
#include "framework/ui/TavrinExtendedButtonSound.h"

#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinButtonClip.h"

namespace {
// The initialiser does the registering; the value itself is not read here.
const bool registered = engine::RegisterComponent<TavrinExtendedButtonSound>("TavrinExtendedButtonSound");
}  // namespace

void TavrinExtendedButtonSound::DeclareFields(engine::FieldList<TavrinExtendedButtonSound>& fields) {
  using T = TavrinExtendedButtonSound;
  fields.Add("Volume", &T::Volume)
      .Add("Pitch", &T::Pitch)
      .Asset("OnClickAudioClip", &T::OnClickAudioClip, "clip")
      .Asset("OnHoverInAudioClip", &T::OnHoverInAudioClip, "clip")
      .Asset("OnHoverOutAudioClip", &T::OnHoverOutAudioClip, "clip")
      .Asset("OnFingerDownAudioClip", &T::OnFingerDownAudioClip, "clip")
      .Asset("OnFingerUpAudioClip", &T::OnFingerUpAudioClip, "clip");
}

void TavrinExtendedButtonSound::Awake() {
  // The base looks up the UI button, without which no hook would ever run.
  TavrinExtendedButton::Awake();
  // A name changed after this point alters the logged text but not the sound.
  _onClick = TavrinButtonClip::Find(*this, OnClickAudioClip);
  _onHoverIn = TavrinButtonClip::Find(*this, OnHoverInAudioClip);
  _onHoverOut = TavrinButtonClip::Find(*this, OnHoverOutAudioClip);
  _onFingerDown = TavrinButtonClip::Find(*this, OnFingerDownAudioClip);
  _onFingerUp = TavrinButtonClip::Find(*this, OnFingerUpAudioClip);
}

void TavrinExtendedButtonSound::OnClick() {
  Play("TavrinExtendedButtonSound: OnClick: {0}!", OnClickAudioClip, _onClick);
}

void TavrinExtendedButtonSound::OnHover(bool isFingerOver) {
  if (isFingerOver) {
    Play("TavrinExtendedButtonSound: OnHoverIn: {0}!", OnHoverInAudioClip, _onHoverIn);
  } else {
    Play("TavrinExtendedButtonSound: OnHoverOut: {0}!", OnHoverOutAudioClip, _onHoverOut);
  }
}

void TavrinExtendedButtonSound::OnPress(bool isFingerDown) {
  if (isFingerDown) {
    Play("TavrinExtendedButtonSound: OnFingerDown: {0}!", OnFingerDownAudioClip, _onFingerDown);
  } else {
    Play("TavrinExtendedButtonSound: OnFingerUp: {0}!", OnFingerUpAudioClip, _onFingerUp);
  }
}

// `format` receives the asset name as {0}. Volume and pitch are read at each call, so a change
// applies from the next sound on.
void TavrinExtendedButtonSound::Play(const char* format, const std::string& name, const TavrinUISound::Clip& clip) const {
  TavrinLogger::LogDevelopment(format, name);
  TavrinUISound::PlaySound(clip, Volume, Pitch);
}

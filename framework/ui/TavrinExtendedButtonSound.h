#pragma once

#include <string>

#include "framework/ui/TavrinExtendedButton.h"
#include "framework/ui/TavrinUISound.h"

/// An extended button with a sound for each pointer event, played through
/// `TavrinUISound::PlaySound` with the button's volume and pitch. Clips are asset names;
/// an empty one plays nothing.
class TavrinExtendedButtonSound final : public TavrinExtendedButton {
 public:
  using TavrinExtendedButton::TavrinExtendedButton;
  static void DeclareFields(engine::FieldList<TavrinExtendedButtonSound>& fields);

  float Volume = 1.0f;
  float Pitch = 1.0f;
  std::string OnClickAudioClip;
  std::string OnHoverInAudioClip;
  std::string OnHoverOutAudioClip;
  std::string OnFingerDownAudioClip;
  std::string OnFingerUpAudioClip;

 protected:
  void Awake() override;
  void OnClick() override;
  void OnHover(bool isFingerOver) override;
  void OnPress(bool isFingerDown) override;

 private:
  void Play(const char* format, const std::string& name, const TavrinUISound::Clip& clip) const;

  TavrinUISound::Clip _onClick;
  TavrinUISound::Clip _onHoverIn;
  TavrinUISound::Clip _onHoverOut;
  TavrinUISound::Clip _onFingerDown;
  TavrinUISound::Clip _onFingerUp;
};

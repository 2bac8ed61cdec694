#pragma once

#include <string>

#include "framework/ui/TavrinButton.h"
#include "framework/ui/TavrinUISound.h"

/// A button that plays its click sound through `TavrinUISound::PlaySound`.
class TavrinButtonSound final : public TavrinButton {
 public:
  using TavrinButton::TavrinButton;
  static void DeclareFields(engine::FieldList<TavrinButtonSound>& fields);

  /// The click sound's asset name; empty for none.
  std::string AudioClip;
  float Volume = 1.0f;
  float Pitch = 1.0f;

 protected:
  void Awake() override;
  void OnClick() override;

 private:
  TavrinUISound::Clip _clip;
};

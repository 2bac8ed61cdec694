#pragma once

#include "engine/core/Behaviour.h"

/// Lets a game pad drive the screens the way the keyboard does: the d-pad gives the
/// arrow keys, A gives Return and B gives Escape, so the forms' navigation and the
/// screens' Escape handling serve the pad as well. The keys come through the platform,
/// one frame after the pad's buttons, on the path real keys take.
///
/// Placed on the screens that have a form; while several of them are shown, the pad's
/// buttons are passed on once per frame all the same. In play (no such screen shown)
/// the pad's A stays the input map's "Talk" alone. A key still held when its screen hides
/// is let go.
class PadKeyBridge final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

 protected:
  void Update() override;
  void OnDisable() override;
};

#pragma once

#include "engine/core/Behaviour.h"

/// A trigger area in front of a scenery object (its parent carries the sprite): while
/// the transparency aid is on, the scenery turns half transparent while the husband
/// stands behind it. The T key switches the aid for every area at once.
class TransparencySorter final : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

  static bool IsTransparencySystemActive();
  /// Back to the state a run begins with (tests).
  static void Reset();

 protected:
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Tint(const engine::Collider2D& other, bool halfTransparent);
};

#pragma once

#include "engine/core/Behaviour.h"

/// A base for behaviours that also run in the editor. The engine's own steps (first
/// frame, every frame, becoming active and inactive, destruction) are those of
/// `engine::Behaviour`; the editor's counterparts below are never called by the running
/// game. Every step does nothing unless a subclass overrides it.
class EditorCompatibleBehavior : public engine::Behaviour {
 public:
  using engine::Behaviour::Behaviour;

 protected:
  virtual void EditorStart() {}
  virtual void EditorUpdate() {}
  virtual void EditorOnEnable() {}
  virtual void EditorOnDisable() {}
  virtual void EditorOnDestroy() {}
};

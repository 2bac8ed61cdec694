#pragma once

#include "engine/core/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class AudioSystem;

/// The ears of the scene: the master volume and the pause of everything heard. There is
/// one mix, so every listener reads and sets the same two values; sound plays whether
/// or not a listener exists.
class AudioListener final : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Master volume, 0..1, over both buses.
  float Volume() const;
  void SetVolume(float volume);
  /// While paused nothing is heard and every source holds its position.
  bool IsPaused() const;
  void SetPaused(bool paused);

 private:
  AudioSystem& Audio() const;
};

}  // namespace engine

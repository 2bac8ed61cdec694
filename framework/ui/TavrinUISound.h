#pragma once

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// Interface sounds and background music. Short sounds play as one-shots on one shared
/// audio source on the root object (`Tavrin::Instance()`), which also gets the audio
/// listener; both are added on the first audible request when the root has none.
/// Background music loops on numbered layers, one object "_TavrinBackgroundAudio" with
/// its own source per layer, made on demand in index order, kept across scene changes
/// and never removed; callers fade or silence a layer through the source they get back.
///
/// A request is dropped, without a message, when it asks for the same clip as the
/// request before it within 0.1 s of unscaled time (the guard compares with the last
/// clip only, and counts dropped requests too), when its volume is 0.01 or less, or when
/// it has no clip. On phones and tablets volumes are scaled by 0.6.
///
/// Main thread only; nothing plays while there is no root.
class TavrinUISound {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr double REPEAT_GUARD_SECONDS = 0.1;

  /// Plays the clip once over whatever the shared source plays; the source used, or
  /// null when the request was dropped.
  static engine::AudioSource* PlaySound(const Clip& clip, float volume, float pitch);
  /// Starts the clip from its beginning, looping, on the layer's source (muted while the
  /// sound level is 0); the source, or null when the request was dropped.
  static engine::AudioSource* PlayBackgroundMusic(const Clip& clip, float volume, float pitch, int layer);
  /// The layer's source after stopping it; null when there is no such layer.
  static engine::AudioSource* StopBackgroundMusic(int layer);
  /// The layer's source; null when there is no such layer.
  static engine::AudioSource* GetBackgroundMusic(int layer);
  /// How many background layers exist.
  static int BackgroundLayerCount();

  /// Forgets the shared source, the layers and the last requests, for hosts that begin
  /// another run in the same process (tests). Nothing is destroyed.
  static void Reset();
};

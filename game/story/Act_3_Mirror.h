#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/ui/TavrinUISound.h"
#include "game/story/BaseAct.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class Trigger_Act_3_Talk_Mirror;

/// The mirror room. Jonas enters a ring of walls before a dim mirror; his music is a bed
/// of layers that play in step, the first two heard, the others nearly silent. Talking to
/// the mirror zooms out and brings up the fifteen beasts, one drum beat each, and opens
/// the ring. Hearing them brings the camera back at the first and raises a layer at the
/// 4th, 8th and 12th; after the 15th the mirror can be talked to again (its zone does
/// the rest, and breaks the mirror through this act).
///
/// Each entry starts the room afresh. Hiding the act stops the reveal and the act's
/// listening to the count.
class Act_3_Mirror final : public BaseAct {
 public:
  static constexpr int REQUIRED_BEAST_COUNT = 15;
  static constexpr float ZOOM_OUT_SECONDS = 1.0f;
  static constexpr float BEAST_INTERVAL_SECONDS = 0.45f;
  static constexpr float ZOOM_IN_SECONDS = 2.0f;
  static constexpr float LAYER_RAISE_SECONDS = 2.0f;
  /// The volume of the layers from the third on until they are raised.
  static constexpr float QUIET_LAYER_VOLUME = 0.01f;

  using BaseAct::BaseAct;
  static void DeclareFields(engine::FieldList<Act_3_Mirror>& fields);

  /// The ring of walls that keeps Jonas at the mirror until the beasts are shown.
  engine::Ref<engine::GameObject> CollidersToDisable;
  /// Its first 15 children are the beasts, in the order they appear.
  engine::Ref<engine::GameObject> BeastsHolder;
  engine::Ref<engine::GameObject> MirrorNormal;
  engine::Ref<engine::GameObject> MirrorCracked;
  /// Asset names of the beasts' drum beat and the mirror's shattering.
  std::string Sound_Drum;
  std::string Sound_MirrorShatter;
  /// The music's layers; the first sets the playback position of all.
  std::vector<engine::Ref<engine::AudioSource>> AudioLayers;
  /// The mirror's zone.
  engine::Ref<Trigger_Act_3_Talk_Mirror> MirrorTrigger;

  void StartAct() override;
  /// Also stops listening to the count.
  void HideAct() override;

  /// Hides the beasts.
  void DisableAllBeasts();
  /// The cracked mirror instead of the whole one; cracking silences the layers at once
  /// with the sound of the shattering.
  void ToggleCrackedWindow(bool status);
  /// The mirror's first talk: the reveal, and from then on the act follows the count.
  void OnJonasTalkedToMirror();

 protected:
  void Awake() override;
  /// Keeps every layer on the first one's playback position.
  void Update() override;

 private:
  engine::Routine RevealBeasts();
  void OnJonasTalkedToAnyBeast();
  void StartLayers();
  void ZoomTo(float size, float durationSeconds);

  TavrinUISound::Clip _drum;
  TavrinUISound::Clip _mirrorShatter;
  engine::ScopedConnection _countListener;
};

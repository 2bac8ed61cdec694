#pragma once

#include <array>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/story/Act_3_Mirror.h"
#include "game/story/Trigger_Act_3_Talk_Mirror.h"
#include "tests/game/story/ActScriptFixture.h"

/// The mirror room of "ActScriptActs": fifteen beasts, a ring of walls, the whole and the
/// cracked mirror, the mirror's zone and five silent music layers.
class MirrorTest : public ActScriptTest {
 protected:
  /// The beasts of the mirror room, in the order the tests hear them.
  static constexpr std::array<Beasts, 15> ROOM_BEASTS = {
      Beasts::SelfLoathing, Beasts::Hopelessness, Beasts::Addiction, Beasts::Neuroticism, Beasts::Burden,
      Beasts::Resignation,  Beasts::Regret,       Beasts::SelfDenial, Beasts::Panic,      Beasts::Guilt,
      Beasts::Reclusion,    Beasts::Paranoia,     Beasts::Suppression, Beasts::Decay,     Beasts::Anxiety,
  };
  static constexpr double REVEAL_SECONDS =
      Act_3_Mirror::ZOOM_OUT_SECONDS + Act_3_Mirror::REQUIRED_BEAST_COUNT * Act_3_Mirror::BEAST_INTERVAL_SECONDS;

  Act_3_Mirror& Room() { return Act<Act_3_Mirror>("Act_3_Mirror"); }
  Trigger_Act_3_Talk_Mirror& Mirror() { return *Room().MirrorTrigger; }
  engine::AudioSource& Layer(std::size_t j) { return *Room().AudioLayers.at(j); }
  int AnimatorState() { return Room().MirrorNormal->GetComponent<engine::Animator>()->GetInteger("State"); }

  int ShownBeasts() {
    int shown = 0;
    const engine::GameObject& holder = *Room().BeastsHolder;
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) shown += holder.Child(i).IsActiveSelf() ? 1 : 0;
    return shown;
  }

  void Enter() { ActManager::OpenAct(Acts::Act_3_Mirror, SpawnPositions::None); }
  /// Enters, talks to the mirror and waits until the beasts are all shown.
  void Reveal() {
    Enter();
    Mirror().OnHusbandInteract();
    RunSeconds(REVEAL_SECONDS + 0.5);
  }
  /// Counts the room's next beasts, a frame apart, until `count` are heard.
  void HearUntil(int count) {
    while (GameManager::GetTalkedBeastCount() < count) {
      GameManager::TalkToBeast(ROOM_BEASTS.at(static_cast<std::size_t>(GameManager::GetTalkedBeastCount())));
      engine.RunFrame();
    }
  }
};

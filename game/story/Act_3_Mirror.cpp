/*
 * Drives the mirror room from its reset on entry to the last beast. The mirror's zone calls
 * OnJonasTalkedToMirror, which starts the reveal routine and subscribes to the talked count; each
 * change of that count then moves the camera, raises a music layer or hands the room back to the
 * zone. Update keeps the layers aligned all the while, so a layer raised late is already in step
 * with the others.
 */
#include "game/story/Act_3_Mirror.h"

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/screens/GameController.h"
#include "game/story/ActObjects.h"
#include "game/story/Constants.h"
#include "game/story/GameManager.h"
#include "game/story/InputManager.h"
#include "game/story/Trigger_Act_3_Talk_Mirror.h"

namespace {

const bool registered = engine::RegisterComponent<Act_3_Mirror>("Act_3_Mirror");

// The background layers the house and the acts before play on.
constexpr int ACT_MUSIC_LAYER = 0;
constexpr int HOUSE_MUSIC_LAYER = 1;
// The layers heard from the start; the others are raised as the beasts are heard.
constexpr std::size_t HEARD_LAYER_COUNT = 2;
constexpr float RAISED_LAYER_VOLUME = 1.0f;
// Every this many beasts heard, one more layer is raised: the third at 4, the fourth at
// 8, the fifth at 12.
constexpr int BEASTS_PER_LAYER = 4;
constexpr int LAST_RAISING_COUNT = 12;

}  // namespace

void Act_3_Mirror::DeclareFields(engine::FieldList<Act_3_Mirror>& fields) {
  using T = Act_3_Mirror;
  DeclareActFields(fields);
  fields.Add("CollidersToDisable", &T::CollidersToDisable)
      .Add("BeastsHolder", &T::BeastsHolder)
      .Add("MirrorNormal", &T::MirrorNormal)
      .Add("MirrorCracked", &T::MirrorCracked)
      .Asset("Sound_Drum", &T::Sound_Drum, "clip")
      .Asset("Sound_MirrorShatter", &T::Sound_MirrorShatter, "clip")
      .Add("AudioLayers", &T::AudioLayers)
      .Add("MirrorTrigger", &T::MirrorTrigger);
}

void Act_3_Mirror::Awake() {
  BaseAct::Awake();
  _drum = TavrinButtonClip::Find(*this, Sound_Drum);
  _mirrorShatter = TavrinButtonClip::Find(*this, Sound_MirrorShatter);
}

void Act_3_Mirror::StartAct() {
  BaseAct::StartAct();
  // The later steps compare the count with exact values, so it has to start from 0 here: a
  // leftover count would skip the zoom at 1 and raise the layers at the wrong beasts.
  GameManager::ClearTalkedBeasts();
  DisableAllBeasts();
  ToggleCrackedWindow(false);
  ActObjects::SetActive(*this, CollidersToDisable.Get(), "CollidersToDisable", true);
  if (MirrorTrigger) {
    MirrorTrigger->SetMirrorState(MirrorStates::BeforeBeastsHighlighted);
  } else {
    TavrinLogger::LogError("Act_3_Mirror: {0} has no MirrorTrigger!", GetGameObject().Path());
  }
  TavrinUISound::StopBackgroundMusic(ACT_MUSIC_LAYER);
  TavrinUISound::StopBackgroundMusic(HOUSE_MUSIC_LAYER);
  StartLayers();
}

void Act_3_Mirror::HideAct() {
  BaseAct::HideAct();
  _countListener.Reset();
}

void Act_3_Mirror::Update() {
  // Without a first layer there is no position to copy, and the others play on unaligned.
  const engine::AudioSource* first = AudioLayers.empty() ? nullptr : AudioLayers.front().Get();
  if (first == nullptr) return;
  const std::uint64_t position = first->TimeSamples();
  for (std::size_t j = 1; j < AudioLayers.size(); ++j) {
    if (engine::AudioSource* layer = AudioLayers[j].Get()) layer->SetTimeSamples(position);
  }
}

void Act_3_Mirror::DisableAllBeasts() {
  engine::GameObject* holder = BeastsHolder.Get();
  // Too few children is logged but not fatal: with 12 beasts the error appears and those 12 are
  // still hidden. Children past the fifteenth are left as they are.
  if (holder == nullptr || holder->ChildCount() < REQUIRED_BEAST_COUNT) {
    TavrinLogger::LogError("Act_3_Mirror: {0} has no BeastsHolder with {1} beasts!", GetGameObject().Path(),
                           REQUIRED_BEAST_COUNT);
  }
  const std::size_t count = holder != nullptr ? holder->ChildCount() : 0;
  for (std::size_t i = 0; i < count && i < REQUIRED_BEAST_COUNT; ++i) holder->Child(i).SetActive(false);
}

void Act_3_Mirror::ToggleCrackedWindow(bool status) {
  ActObjects::SetActive(*this, MirrorNormal.Get(), "MirrorNormal", !status);
  ActObjects::SetActive(*this, MirrorCracked.Get(), "MirrorCracked", status);
  // Restoring the whole mirror stops here, so the reset in StartAct plays no shattering and leaves
  // the layers alone.
  if (!status) return;
  for (const engine::Ref<engine::AudioSource>& layer : AudioLayers) {
    if (engine::AudioSource* source = layer.Get()) {
      // A layer still being raised must not come back.
      GetEngine().GetTweens().KillTweensOf(*source);
      source->SetVolume(0.0f);
    }
  }
  TavrinUISound::PlaySound(_mirrorShatter, 1.0f, 1.0f);
}

void Act_3_Mirror::OnJonasTalkedToMirror() {
  StartRoutine(RevealBeasts());
  // Assigning a new connection replaces the one held before, so the act has a single subscription
  // to the count.
  _countListener = engine::ScopedConnection(
      GameManager::OnTalkedBeastCountChanged,
      GameManager::OnTalkedBeastCountChanged.Subscribe([this] { OnJonasTalkedToAnyBeast(); }));
}

// Takes 1 second of zoom plus 15 beats of 0.45 seconds, 7.75 seconds in all, with the game input
// off throughout. The walls open only after the last beat.
engine::Routine Act_3_Mirror::RevealBeasts() {
  InputManager::SetIsGameInputEnabled(false);
  ZoomTo(Constants::CAMERA_ZOOMED_OUT_SIZE, ZOOM_OUT_SECONDS);
  co_await engine::Seconds(ZOOM_OUT_SECONDS);
  for (std::size_t i = 0; i < REQUIRED_BEAST_COUNT; ++i) {
    // The holder is fetched again on each pass because the routine has waited in between. A
    // missing beast is skipped, but its drum beat and pause still happen, so the rhythm and length
    // stay the same.
    if (engine::GameObject* holder = BeastsHolder.Get(); holder != nullptr && i < holder->ChildCount()) {
      holder->Child(i).SetActive(true);
    }
    TavrinUISound::PlaySound(_drum, 1.0f, 1.0f);
    co_await engine::Seconds(BEAST_INTERVAL_SECONDS);
  }
  ActObjects::SetActive(*this, CollidersToDisable.Get(), "CollidersToDisable", false);
  InputManager::SetIsGameInputEnabled(true);
}

void Act_3_Mirror::OnJonasTalkedToAnyBeast() {
  const int count = GameManager::GetTalkedBeastCount();
  if (count == 1) {
    ZoomTo(Constants::CAMERA_NORMAL_SIZE, ZOOM_IN_SECONDS);
  } else if (count % BEASTS_PER_LAYER == 0 && count > 0 && count <= LAST_RAISING_COUNT) {
    // The first raised layer follows the two already heard: count 4 gives 2 + 1 - 1 = 2, count 8
    // gives 3 and count 12 gives 4, as zero-based indexes.
    const std::size_t index = HEARD_LAYER_COUNT + static_cast<std::size_t>(count / BEASTS_PER_LAYER) - 1;
    engine::AudioSource* layer = index < AudioLayers.size() ? AudioLayers[index].Get() : nullptr;
    if (layer != nullptr) {
      engine::TweenVolume(*layer, RAISED_LAYER_VOLUME, LAYER_RAISE_SECONDS);
    } else {
      TavrinLogger::LogError("Act_3_Mirror: {0} has no audio layer {1} to raise!", GetGameObject().Path(), index);
    }
  } else if (count == REQUIRED_BEAST_COUNT) {
    _countListener.Reset();
    if (MirrorTrigger) MirrorTrigger->SetMirrorState(MirrorStates::AfterJonasTalkedToAllBeasts);
  }
}

void Act_3_Mirror::StartLayers() {
  const bool muted = Tavrin::SoundLevel() == 0;
  const float heard = Tavrin::GetMaximumSoundVolume();
  for (std::size_t j = 0; j < AudioLayers.size(); ++j) {
    engine::AudioSource* layer = AudioLayers[j].Get();
    if (layer == nullptr) {
      TavrinLogger::LogError("Act_3_Mirror: {0} has no audio layer {1}!", GetGameObject().Path(), j);
      continue;
    }
    // A raise still running from an earlier visit would go on writing the volume and undo the
    // quiet level set below.
    GetEngine().GetTweens().KillTweensOf(*layer);
    layer->SetMute(muted);
    layer->SetVolume(j < HEARD_LAYER_COUNT ? heard : QUIET_LAYER_VOLUME);
    // Every layer is rewound before it plays, so a repeat visit starts them all from the
    // beginning.
    layer->SetTimeSamples(0);
    layer->Play();
  }
}

void Act_3_Mirror::ZoomTo(float size, float durationSeconds) {
  const GameController* game = GetGameController();
  if (engine::FollowCamera* camera = game != nullptr ? game->GameCamera.Get() : nullptr) {
    camera->UpdateScreenSize(size, durationSeconds);
  }
}

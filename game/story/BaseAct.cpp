/*
 * Registers an act, hides it, and sets up its camera and music when it starts. Awake resolves the
 * music clip that CrossFadeMusic later plays, so overrides that skip the base call get neither
 * registration nor music. StartAct looks up the game controller before AimCamera, which takes the
 * camera from it.
 */
#include "game/story/BaseAct.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinButtonClip.h"
#include "game/screens/GameController.h"
#include "game/story/ActManager.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"

namespace {

constexpr int MUSIC_LAYER = 0;

}  // namespace

GameController* BaseAct::GetGameController() const { return _gameController.Get(); }

void BaseAct::Awake() {
  _backgroundMusic = TavrinButtonClip::Find(*this, BackgroundMusic);
  ActManager::RegisterAct(GetGameObject().Name(), *this);
  // Only the act manager shows an act: one whose opening was dropped while its scene
  // loaded (the game was left) must not appear by itself.
  GetGameObject().SetActive(false);
}

void BaseAct::OnDestroy() { ActManager::UnregisterAct(GetGameObject().Name(), *this); }

void BaseAct::ShowAct() {
  GetGameObject().SetActive(true);
  InputManager::SetIsGameInputEnabled(true);
}

void BaseAct::HideAct() {
  GetGameObject().SetActive(false);
  InputManager::SetIsGameInputEnabled(false);
}

void BaseAct::StartAct() {
  _gameController = TavrinUIController::TryGetController<GameController>();
  AimCamera();
  CrossFadeMusic();
}

// Without UseBoundaries no limit is set here, so the camera keeps the ones it had.
void BaseAct::AimCamera() {
  engine::FollowCamera* camera = _gameController ? _gameController->GameCamera.Get() : nullptr;
  if (camera != nullptr && UseBoundaries) {
    using Side = engine::FollowCamera::Side;
    camera->SetBoundary(Side::Top, static_cast<float>(TopBoundary));
    camera->SetBoundary(Side::Left, static_cast<float>(LeftBoundary));
    camera->SetBoundary(Side::Right, static_cast<float>(RightBoundary));
    camera->SetBoundary(Side::Bottom, static_cast<float>(BottomBoundary));
  }
  if (camera != nullptr) camera->RemoveAllFollowTargets();
  // Stands before the null check on the camera, so the husband joins the act even when there is no
  // game window.
  if (CenterOnHusband) GameManager::EnsureHusbandInAct(*this);
  if (camera == nullptr) return;
  Husband* husband = CenterOnHusband ? GameManager::GetHusband() : nullptr;
  // Reached when the act doesn't centre on him and also when he could not be made.
  if (husband == nullptr) {
    camera->MoveInstantlyTo({0.0f, 0.0f});
    return;
  }
  engine::GameObject& followed = husband->GetGameObject();
  camera->AddFollowTarget(followed, 1.0f, 1.0f, 0.0f, {});
  const engine::Vector3 position = followed.GetTransform().Position();
  camera->MoveInstantlyTo({position.x, position.y});
}

void BaseAct::CrossFadeMusic() {
  if (!_backgroundMusic) return;
  const TavrinUISound::Clip music = _backgroundMusic;
  // Captures only the clip, not the act, because it may run after the first fade, when the act can
  // already be gone.
  const auto fadeIn = [music] {
    engine::AudioSource* source = TavrinUISound::PlayBackgroundMusic(music, 1.0f, 1.0f, MUSIC_LAYER);
    if (source == nullptr) return;
    // Silenced first so that the tween rises from zero instead of starting at full volume.
    source->SetVolume(0.0f);
    engine::TweenVolume(*source, Tavrin::GetMaximumSoundVolume(), MUSIC_FADE_SECONDS);
  };
  engine::AudioSource* playing = TavrinUISound::GetBackgroundMusic(MUSIC_LAYER);
  if (playing == nullptr) {
    fadeIn();
    return;
  }
  // A cross-fade still under way gives way to this one.
  GetEngine().GetTweens().KillTweensOf(*playing);
  // The new clip starts only when this fade ends: 1.5 seconds down, then 1.5 up, 3 in total.
  engine::TweenVolume(*playing, 0.0f, MUSIC_FADE_SECONDS, engine::TweenSettings(engine::Ease::OutQuad, false, fadeIn));
}

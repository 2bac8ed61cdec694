#include "game/screens/CreditsController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinButtonClip.h"
#include "framework/ui/TavrinSceneManager.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"

namespace {

const bool registered = TavrinUIController::Register<CreditsController>("CreditsController");

constexpr int MUSIC_LAYER = 0;
constexpr int CREDITS_MUSIC_LAYER = 1;

}  // namespace

void CreditsController::DeclareFields(engine::FieldList<CreditsController>& fields) {
  using T = CreditsController;
  fields.Asset("Clip", &T::Clip, "clip")
      .Add("Credits_1", &T::Credits_1)
      .Add("Credits_2", &T::Credits_2)
      .Add("Credits_3", &T::Credits_3)
      .Add("Credits_4", &T::Credits_4)
      .Add("Darkness", &T::Darkness)
      .Asset("MainMenuClip", &T::MainMenuClip, "clip");
}

std::array<engine::GameObject*, CreditsController::PAGE_COUNT> CreditsController::Pages() const {
  return {Credits_1.Get(), Credits_2.Get(), Credits_3.Get(), Credits_4.Get()};
}

void CreditsController::Awake() {
  TavrinUIController::Awake();
  _clip = TavrinButtonClip::Find(*this, Clip);
  _mainMenuClip = TavrinButtonClip::Find(*this, MainMenuClip);
}

void CreditsController::OnEnable() {
  TavrinUIController::OnEnable();
  // Hiding the speech screen switches game input on: it goes off after it.
  auto* speech = TryGetController<SpeechController>();
  if (speech != nullptr && speech->GetGameObject().IsActiveSelf()) speech->Hide();
  InputManager::SetIsGameInputEnabled(false);
  // The last page has a button.
  GetEngine().GetInput().SetCursorVisible(true);
  ShowFirstPage();
  StartMusic();
  StartRoutine(RollPages());
}

void CreditsController::ShowFirstPage() {
  const auto pages = Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i] != nullptr) pages[i]->SetActive(i == 0);
  }
  if (engine::Image* darkness = Darkness.Get()) {
    // A fade left running by an earlier roll would go on writing over this one.
    GetEngine().GetTweens().KillTweensOf(*darkness);
    darkness->SetAlpha(1.0f);
  }
}

void CreditsController::StartMusic() {
  _slaveSource = TavrinUISound::GetBackgroundMusic(MUSIC_LAYER);
  _masterSource = TavrinUISound::PlayBackgroundMusic(_clip, 1.0f, 1.0f, CREDITS_MUSIC_LAYER);
  if (engine::AudioSource* master = _masterSource.Get()) {
    master->SetVolume(0.0f);
    engine::TweenVolume(*master, Tavrin::GetMaximumSoundVolume(), MUSIC_FADE_IN_SECONDS);
  }
}

void CreditsController::Update() {
  // Without either player there is nothing to keep in step.
  engine::AudioSource* master = _masterSource.Get();
  engine::AudioSource* slave = _slaveSource.Get();
  if (master != nullptr && slave != nullptr && slave != master) slave->SetTimeSamples(master->TimeSamples());
}

// Each fade starts together with the wait that follows it. Every step waits for its own
// time counted from the start, so the frames by which each wait overshoots do not add up
// over the roll.
engine::Routine CreditsController::RollPages() {
  const engine::Time& time = GetEngine().GetTime();
  const double start = time.TimeSinceStart();
  const auto at = [&time, start](double secondsFromStart) {
    return engine::Seconds(start + secondsFromStart - time.TimeSinceStart());
  };
  double next = FIRST_WAIT_SECONDS;
  co_await at(next);
  FadeDarkness(0.0f);
  for (std::size_t page = 1; page < PAGE_COUNT; ++page) {
    next += TRANSITION_TIME;
    co_await at(next);
    ChangePage(page);
  }
  next += TRANSITION_TIME;
  co_await at(next);
  FadeDarkness(1.0f);
  co_await at(next + LAST_WAIT_SECONDS);
  OpenMainMenu();
}

void CreditsController::FadeDarkness(float alpha, std::function<void()> then) {
  engine::Image* darkness = Darkness.Get();
  if (darkness == nullptr) {
    if (then) then();
    return;
  }
  engine::TweenAlpha(*darkness, alpha, FADE_TIME, engine::TweenSettings(engine::Ease::OutQuad, false, std::move(then)));
}

void CreditsController::ChangePage(std::size_t page) {
  const engine::Ref<CreditsController> self(this);
  const engine::Ref<engine::GameObject> hidden(Pages()[page - 1]);
  const engine::Ref<engine::GameObject> shown(Pages()[page]);
  FadeDarkness(1.0f, [self, hidden, shown] {
    if (hidden) hidden->SetActive(false);
    if (shown) shown->SetActive(true);
    if (self) self->FadeDarkness(0.0f);
  });
}

void CreditsController::OpenMainMenu() {
  // Opening the main menu hides this screen; what follows must not need it.
  TavrinSceneManager::OpenWindow(TavrinWindows::MainMenu);
  engine::AudioSource* music = TavrinUISound::GetBackgroundMusic(MUSIC_LAYER);
  if (music == nullptr) return;
  const TavrinUISound::Clip menuMusic = _mainMenuClip;
  const auto startMenuMusic = [menuMusic] {
    engine::AudioSource* source = TavrinUISound::PlayBackgroundMusic(menuMusic, 1.0f, 1.0f, MUSIC_LAYER);
    if (source == nullptr) return;
    source->SetVolume(0.0f);
    engine::TweenVolume(*source, Tavrin::GetMaximumSoundVolume(), MENU_MUSIC_FADE_SECONDS);
  };
  engine::TweenVolume(*music, 0.0f, MENU_MUSIC_FADE_SECONDS,
                      engine::TweenSettings(engine::Ease::OutQuad, false, startMenuMusic));
}

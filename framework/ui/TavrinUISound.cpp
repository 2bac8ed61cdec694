#include "framework/ui/TavrinUISound.h"

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"

namespace {

constexpr const char* BACKGROUND_OBJECT_NAME = "_TavrinBackgroundAudio";
constexpr int SOUND_PRIORITY = 50;
constexpr int MUSIC_PRIORITY = 255;
constexpr float MOBILE_FACTOR = 0.6f;
// The shared source's own volume on phones, on top of the factor in the one-shot.
constexpr float MOBILE_SOURCE_FACTOR = 0.75f;
constexpr float SILENT_VOLUME = 0.01f;

struct LastRequest {
  TavrinUISound::Clip clip;
  double timestamp = 0.0;
  bool any = false;
};

struct SoundState {
  engine::Ref<engine::AudioListener> audioListener;
  engine::Ref<engine::AudioSource> audioSource;
  LastRequest last;
  std::vector<engine::Ref<engine::GameObject>> backgroundAudioGameObjects;
  std::vector<engine::Ref<engine::AudioSource>> backgroundAudioSources;
  LastRequest backgroundLast;
};

SoundState& State() {
  static SoundState state;
  return state;
}

bool OnPhone() { return PlatformEnumExtensions::IsOfPlatform(GamePlatform::CurrentPlatform(), Platform::Mobile); }

// The repeat guard and the silent-request check: true when the request is to be played.
// Every request with a root counts as the last one, played or not.
bool Admits(LastRequest& last, const TavrinUISound::Clip& clip, float volume, Tavrin& root) {
  const double now = root.GetEngine().GetTime().RealTimeSinceStart();
  if (last.any && clip == last.clip && now < last.timestamp + TavrinUISound::REPEAT_GUARD_SECONDS) return false;
  last = {clip, now, true};
  return volume > SILENT_VOLUME && clip != nullptr;
}

template <typename T>
T& OnRoot(engine::Ref<T>& held, Tavrin& root) {
  if (!held) {
    T* found = root.GetComponent<T>();
    held = found != nullptr ? found : &root.GetGameObject().AddComponent<T>();
  }
  return *held;
}

engine::AudioSource* Layer(int layer) {
  const auto& sources = State().backgroundAudioSources;
  if (layer < 0 || layer >= static_cast<int>(sources.size())) return nullptr;
  return sources[static_cast<std::size_t>(layer)].Get();
}

}  // namespace

engine::AudioSource* TavrinUISound::PlaySound(const Clip& clip, float volume, float pitch) {
  Tavrin* root = Tavrin::Instance();
  if (root == nullptr) return nullptr;
  SoundState& state = State();
  if (!Admits(state.last, clip, volume, *root)) return nullptr;
  OnRoot(state.audioListener, *root);
  const bool made = !state.audioSource;
  engine::AudioSource& source = OnRoot(state.audioSource, *root);
  // The root mutes the sources there are when the level is set; one made later must
  // not sound while the player has the sound off.
  if (made) source.SetMute(Tavrin::SoundLevel() == 0);
  source.SetPriority(SOUND_PRIORITY);
  source.SetPitch(pitch);
  const float factor = OnPhone() ? MOBILE_FACTOR : 1.0f;
  source.PlayOneShot(clip, factor * volume);
  if (OnPhone()) source.SetVolume(MOBILE_FACTOR * volume * MOBILE_SOURCE_FACTOR);
  return &source;
}

engine::AudioSource* TavrinUISound::PlayBackgroundMusic(const Clip& clip, float volume, float pitch, int layer) {
  Tavrin* root = Tavrin::Instance();
  if (root == nullptr) return nullptr;
  SoundState& state = State();
  if (!Admits(state.backgroundLast, clip, volume, *root)) return nullptr;
  if (layer < 0) {
    TavrinLogger::LogError("TavrinUISound: PlayBackgroundMusic: there is no layer {0}!", layer);
    return nullptr;
  }
  engine::Engine& engine = root->GetEngine();
  while (layer >= static_cast<int>(state.backgroundAudioSources.size())) {
    engine::GameObject& object = engine.CreateGameObject(BACKGROUND_OBJECT_NAME);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetMusic(true);
    state.backgroundAudioGameObjects.emplace_back(&object);
    state.backgroundAudioSources.emplace_back(&source);
    engine.DontDestroyOnLoad(object);
  }
  engine::AudioSource* source = Layer(layer);
  if (source == nullptr) return nullptr;
  const int soundLevel = Tavrin::SoundLevel();
  source->SetMute(soundLevel == 0);
  // The volume asked for holds everywhere (a quiet second layer must stay quiet on a
  // desktop too); phones play it at their fraction.
  if (soundLevel > 0) source->SetVolume((OnPhone() ? MOBILE_FACTOR : 1.0f) * volume);
  source->Stop();
  source->SetPriority(MUSIC_PRIORITY);
  source->SetPitch(pitch);
  source->SetLoop(true);
  source->SetClip(clip);
  source->Play();
  return source;
}

engine::AudioSource* TavrinUISound::StopBackgroundMusic(int layer) {
  engine::AudioSource* source = Layer(layer);
  if (source != nullptr) source->Stop();
  return source;
}

engine::AudioSource* TavrinUISound::GetBackgroundMusic(int layer) { return Layer(layer); }

int TavrinUISound::BackgroundLayerCount() { return static_cast<int>(State().backgroundAudioSources.size()); }

void TavrinUISound::Reset() { State() = SoundState(); }

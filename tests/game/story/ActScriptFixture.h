#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/core/Tavrin.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinSceneManager.h"
#include "game/screens/GameController.h"
#include "game/story/BaseAct.h"
#include "game/story/LumenholdTypewriter.h"
#include "game/story/SpeechController.h"
#include "tests/game/story/StoryFixture.h"

/// A headless run of the story's scripts: the framework root (sounds on, music off), the
/// game's root with its knock, a game screen with the camera the acts aim and the score,
/// the game's real speech screen in English, and the acts of the scene "ActScriptActs",
/// each registered under its act's name, so the act manager opens them without loading.
///
/// Frames are 1/40 s, so every time a script waits is a whole number of frames. Each sound
/// the scripts play is a clip of the tests' own with a length of its own, so a recording
/// tells which sound began when (`Listen`).
class ActScriptTest : public StoryTest {
 protected:
  static constexpr double FRAME_SECONDS = 1.0 / 40.0;
  /// How far a measured time may be from the scripted one: a wait ends in the first
  /// frame at or after its time, and a fade's end step runs in the frame after.
  static constexpr double TOLERANCE_SECONDS = 2.5 * FRAME_SECONDS;

  /// A sound heard, by its clip's name, and when it began (seconds of the run).
  struct Heard {
    std::string clip;
    double atSeconds = 0.0;
  };

  /// A line the speech screen typed.
  struct Line {
    std::string text;
    bool isFullscreen = false;
    engine::Color color;
  };

  ActScriptTest() : StoryTest(FRAME_SECONDS) {
    WriteClips();
    Tavrin::SetSoundLevel(8);
    engine.CreateGameObject("Tavrin").AddComponent<Tavrin>();
    EXPECT_NE(engine.Scenes().LoadScene("ActScriptGame"), nullptr);
    EXPECT_NE(engine.Scenes().LoadScene("Scenes/UI/Speech"), nullptr);
    EXPECT_NE(engine.Scenes().LoadScene("ActScriptActs"), nullptr);
    engine.RunFrame();
    // The window is seen without being opened, which would start the prologue; as
    // opening does, it hides the score.
    if (GameController* game = Game()) {
      game->GetGameObject().SetActive(true);
      game->HideScore();
    }
    _inputWatch = Tavrin::OnFrameStep.Subscribe([this] {
      if (InputManager::IsGameInputEnabled()) ++_framesWithInput;
    });
    log.Clear();
  }

  /// The scripts' content is whole: nothing here is worth an error line.
  void TearDown() override { EXPECT_FALSE(log.Contains("[Error]")); }

  ~ActScriptTest() override {
    Tavrin::OnFrameStep.Unsubscribe(_inputWatch);
    if (engine.GetAudio().IsRecording()) engine.GetAudio().StopRecording();
    engine.Shutdown();
  }

  template <typename T>
  T& Act(const char* name) {
    T* act = dynamic_cast<T*>(ActManager::FindLoadedAct(name));
    EXPECT_NE(act, nullptr) << name;
    return *act;
  }

  static GameController* Game() { return TavrinUIController::TryGetController<GameController>(); }
  float CameraSize() { return Game()->GameCamera->GetComponent<engine::Camera>()->OrthographicSize(); }
  bool ScoreShown() { return Game()->ScoreLabel->GetGameObject().IsActiveSelf(); }

  static SpeechController& Speech() { return *TavrinUIController::TryGetController<SpeechController>(); }
  static float Darkness() { return Speech().DarknessAlpha(); }

  double Now() const { return engine.GetTime().TimeSinceStart(); }
  void RunSeconds(double seconds) {
    const double until = Now() + seconds;
    while (Now() + 1e-9 < until) engine.RunFrame();
  }
  /// Runs frames until `done` holds; the seconds that took, or -1 after `limitSeconds`.
  double SecondsUntil(const std::function<bool()>& done, double limitSeconds = 30.0) {
    const double start = Now();
    while (!done()) {
      if (Now() - start > limitSeconds) return -1.0;
      engine.RunFrame();
    }
    return Now() - start;
  }
  /// Runs frames until the darkness reaches `alpha`; the seconds that took.
  double SecondsUntilDarkness(float alpha) {
    return SecondsUntil([alpha] { return std::abs(Darkness() - alpha) < 1e-4f; });
  }
  /// Runs frames until a conversation is under way; the seconds that took.
  double SecondsUntilTalking() {
    return SecondsUntil([] { return Speech().IsTalking(); });
  }

  /// Plays the conversation on screen to its end as a player does: each line typed out,
  /// then Talk pressed; the lines in order.
  std::vector<Line> Converse() {
    std::vector<Line> lines;
    SpeechController& speech = Speech();
    for (int frame = 0; speech.IsTalking(); ++frame) {
      if (frame > 20000) {
        ADD_FAILURE() << "the conversation does not end";
        break;
      }
      LumenholdTypewriter* typewriter = speech.TypewriterFullscreenHolder->IsActiveSelf()
                                            ? speech.TypewriterFullscreen.Get()
                                            : speech.Typewriter.Get();
      if (!speech.IsLineWaiting()) {
        // Typing letter by letter is not under test here.
        typewriter->Complete();
        engine.RunFrame();
        continue;
      }
      const engine::Text& label = *typewriter->GetComponent<engine::Text>();
      lines.push_back({label.GetText(), speech.TypewriterFullscreenHolder->IsActiveSelf(), label.GetColor()});
      PressTalk();
    }
    return lines;
  }

  /// The texts of the lines "prefix1", "prefix2", ... in the current language.
  static std::vector<std::string> TextsOf(const std::string& prefix) {
    std::vector<std::string> texts;
    for (const std::string& key : SpeechController::GetConversationItems(prefix)) {
      texts.push_back(TavrinLocalizationManager::Get(key));
    }
    return texts;
  }
  static std::vector<std::string> TextsOf(const std::vector<Line>& lines) {
    std::vector<std::string> texts;
    for (const Line& line : lines) texts.push_back(line.text);
    return texts;
  }

  void PressTalk() {
    engine.GetPlatform().Inject(engine::KeyChanged{engine::Key::Space, true});
    engine.RunFrame();
    engine.GetPlatform().Inject(engine::KeyChanged{engine::Key::Space, false});
    engine.RunFrame();
  }

  /// How many frames had game input on since the last call.
  int TakeFramesWithInput() { return std::exchange(_framesWithInput, 0); }

  /// Records what the mixer plays while `run` runs; the sounds that began, in order.
  std::vector<Heard> Listen(const std::function<void()>& run) {
    const std::filesystem::path file = data.Path() / "heard.wav";
    const double start = Now();
    EXPECT_TRUE(engine.GetAudio().StartRecording(file));
    run();
    RunFrames(8);  // the tail of the last sound
    EXPECT_TRUE(engine.GetAudio().StopRecording());
    const auto recorded = engine::LoadAudioClip(file, "heard", engine.GetAudio().SampleRate());
    if (!recorded) return {};
    return Sounds(*recorded, start);
  }
  static std::vector<std::string> ClipsOf(const std::vector<Heard>& heard) {
    std::vector<std::string> clips;
    for (const Heard& sound : heard) clips.push_back(sound.clip);
    return clips;
  }

 private:
  engine::EventToken _inputWatch = 0;
  int _framesWithInput = 0;

  /// The clips the fixture scenes name: a constant level, each of its own length in
  /// milliseconds; "silent" ones play zeros (music the tests do not listen to).
  static const std::map<std::string, int>& AudibleClips() {
    static const std::map<std::string, int> clips = {
        {"ActScriptKnock", 70},        {"ActScriptDoorClose", 20}, {"ActScriptWhisper", 40},
        {"ActScriptDrum", 30},         {"ActScriptShatter", 90},   {"ActScriptManInMirror", 50},
        {"ActScriptCreak", 60},
    };
    return clips;
  }
  static constexpr int SAMPLE_RATE = 48000;

  void WriteClips() {
    const std::filesystem::path audio = data.Path() / "content" / "audio";
    std::filesystem::create_directories(audio);
    const auto write = [&audio](const std::string& name, int milliseconds, float level) {
      engine::WavWriter writer;
      EXPECT_TRUE(writer.Open(audio / (name + ".wav"), SAMPLE_RATE, 2, engine::WavSampleFormat::Float32));
      writer.Append(std::vector<float>(static_cast<std::size_t>(2 * SAMPLE_RATE * milliseconds / 1000), level));
      EXPECT_TRUE(writer.Close());
    };
    for (const auto& [name, milliseconds] : AudibleClips()) write(name, milliseconds, 0.5f);
    write("ActScriptHouseLayer", 1000, 0.0f);
    write("ActScriptSilence", 4000, 0.0f);
    auto roots = engine.GetResources().Roots();
    roots.insert(roots.begin(), data.Path() / "content");
    engine.GetResources().SetRoots(roots);
  }

  /// The runs of sound in a recording, named by the clip of their length.
  static std::vector<Heard> Sounds(const engine::AudioClip& recorded, double startSeconds) {
    std::vector<Heard> heard;
    const float* samples = recorded.Data();
    const uint64_t frames = recorded.Frames();
    const int rate = recorded.SampleRate();
    uint64_t frame = 0;
    while (frame < frames) {
      if (std::abs(samples[2 * frame]) < 0.01f) {
        ++frame;
        continue;
      }
      const uint64_t begin = frame;
      while (frame < frames && std::abs(samples[2 * frame]) >= 0.01f) ++frame;
      const int milliseconds = static_cast<int>(std::lround(1000.0 * static_cast<double>(frame - begin) / rate));
      std::string name = "unknown " + std::to_string(milliseconds) + " ms";
      for (const auto& [clip, length] : AudibleClips()) {
        if (std::abs(length - milliseconds) <= 2) name = clip;
      }
      heard.push_back({name, startSeconds + static_cast<double>(begin) / rate});
    }
    return heard;
  }
};

// A frame of the real game at 1920 x 1080: the main menu, and the busiest act, the mirror
// room after the beasts' reveal (fifteen breathing beasts, five music layers playing,
// Jonas walking left and right by a held key, the camera zoomed out on all of it).
//
// The game boots from its first scene with its content and generated sounds, is clicked
// into the game screen from the main menu, and opens the mirror room through the act
// manager; talking to the mirror reveals the beasts, and frames are measured once the
// player has control again.
//
// Two backends. Headless: the fixed-step platform, each frame also drawn by the software
// renderer into its off-screen surface (the engine alone draws headless frames only for
// screenshots); its mixer is pulled on the main thread at the end of every frame. OpenGL:
// a window on SDL's off-screen video driver (EGL; Mesa's llvmpipe where there is no GPU),
// vsync off, paced by the wall clock, sound mixed on the audio device's own thread
// (SDL's dummy driver unless SDL_AUDIODRIVER says otherwise). Without OpenGL the OpenGL
// runs are skipped.
//
// Counters split the frame: update_ms (events to the late step, the animators
// included), draw_ms (follow cameras and tweens, the draw and the present), end_ms
// (end-of-frame work and, headless, the mix). boot_s is the wall-clock time the boot to
// the main menu took (its screens are timed in game time, which a slow frame holds back).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputCodes.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/GlDevice.h"
#include "engine/ui/UiFrame.h"
#include "framework/core/LogLevels.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinLogger.h"
#include "framework/ui/TavrinLocalizationManager.h"
#include "framework/ui/TavrinSceneManager.h"
#include "framework/ui/TavrinUIController.h"
#include "framework/ui/TavrinUISound.h"
#include "game/screens/MainMenuController.h"
#include "game/story/ActManager.h"
#include "game/story/Act_3_Mirror.h"
#include "game/story/BaseTrigger.h"
#include "game/story/DepthSorter.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"
#include "game/story/SpeechController.h"
#include "game/story/TransparencySorter.h"
#include "game/story/Trigger_Act_3_Talk_Mirror.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr double STEP_SECONDS = 1.0 / 60.0;
// Frames run before measuring, so the frame's lists, rasters and caches have their size.
constexpr int WARM_FRAMES = 120;
constexpr int MEASURED_FRAMES = 600;
// Seconds of game time for the boot, the act's scene to load and the reveal; the reveal
// itself takes 1 + 15 x 0.45 s.
constexpr double BOOT_SECONDS = 15.0;
constexpr double LOAD_SECONDS = 10.0;
constexpr double REVEAL_SECONDS = 12.0;
// Jonas turns every this many seconds of game time, so he walks at most 180 units to
// one side of his spawn point and stays inside the ring of beasts.
constexpr double WALK_LEG_SECONDS = 1.0;
// Less than this from side to side over the measured frames means he did not walk (a
// second of frames at 180 units a second walks at least 90 units one way).
constexpr float LEAST_WALK_WIDTH = 50.0f;

enum class Backend { Headless, OpenGl };

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Times two points of the engine's frame: its late step (made last, so after the
// animators'), and its end-of-frame routines (right after the present).
class FrameMarks final : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;

  Clock::time_point lateStep;
  Clock::time_point endOfFrame;

 protected:
  void Start() override { StartRoutine(MarkEndsOfFrames()); }
  void LateUpdate() override { lateStep = Clock::now(); }

 private:
  engine::Routine MarkEndsOfFrames() {
    while (true) {
      co_await engine::EndOfFrame();
      endOfFrame = Clock::now();
    }
  }
};

// The data folder of the bench's runs, removed at exit. One for all runs: the play
// statistics are read once a process, and keep the folder they were read from.
class DataFolder {
 public:
  DataFolder() {
    std::random_device random;
    _path = std::filesystem::temp_directory_path() / ("lumenhold-actframe-" + std::to_string(random()));
    std::filesystem::create_directories(_path);
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

const DataFolder& Data() {
  static const DataFolder folder;
  return folder;
}

// The class-wide state of the game's services, as a new run of the program finds it.
void ResetGameState() {
  TavrinSceneManager::Reset();
  TavrinUISound::Reset();
  TavrinLocalizationManager::Reset();
  MainMenuController::Reset();
  ActManager::Reset();
  GameManager::Reset();
  InputManager::Reset();
  BaseTrigger::Reset();
  DepthSorter::Reset();
  TransparencySorter::Reset();
}

std::unique_ptr<engine::Platform> MakePlatform(Backend backend, std::string& problem) {
  if (backend == Backend::Headless) return std::make_unique<engine::HeadlessPlatform>(STEP_SECONDS, WIDTH, HEIGHT);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  engine::WindowSettings window;
  window.width = WIDTH;
  window.height = HEIGHT;
  auto platform = engine::SdlPlatform::Create(window);
  if (!platform) {
    problem = "no window on SDL's off-screen video driver (SDL_VIDEODRIVER=offscreen needs EGL)";
    return nullptr;
  }
  if (dynamic_cast<engine::GlDevice*>(platform->DrawTarget()) == nullptr) {
    problem = "the window has no OpenGL context (no EGL/OpenGL driver): skipped";
    return nullptr;
  }
  return platform;
}

// One run of the real game, from its first scene.
class GameSession {
 public:
  explicit GameSession(Backend backend) : _backend(backend) {}
  ~GameSession() {
    if (!_engine) return;
    _engine->Shutdown();
    _engine.reset();
    // The services keep references into the engine that is gone.
    ResetGameState();
    TavrinLogger::StartConsoleLogging(LogLevels::Disabled);
    TavrinLogger::StartFileLogging(LogLevels::Disabled, "");
    engine::log::SetSink({});
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Empty when the game is up at its main menu; else why not.
  std::string BootToMainMenu() {
    const Clock::time_point start = Clock::now();
    std::string problem;
    auto platform = MakePlatform(_backend, problem);
    if (!platform) return problem;
    ResetGameState();
    // Only errors reach the console, so a broken scene or a missing sound shows.
    Tavrin::OverrideConsoleLogLevel(LogLevels::Error);
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{Data().Path(), {LUMENHOLD_CONTENT_DIR, LUMENHOLD_GENERATED_DIR}}, std::move(platform));
    if (_engine->Scenes().LoadScene("Preload") == nullptr) return "the scene Preload did not load";
    if (!RunUntil([] { return TavrinSceneManager::ActiveWindow() == TavrinWindows::MainMenu; }, BOOT_SECONDS)) {
      return "the main menu did not show";
    }
    RunFrames(2);
    _bootSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {};
  }

  /// Empty when the mirror room is showing after the beasts' reveal and Jonas may walk.
  std::string EnterMirrorRoomAfterTheReveal() {
    if (!Click("Button_MainMenu_Begin")) return "the main menu has no Begin button";
    if (!RunUntil([] { return ActManager::CurrentAct() == Acts::Act_0_Prologue; }, LOAD_SECONDS)) {
      return "Begin did not open the game screen and the prologue";
    }
    // The play begins as Jonas wakes in the bedroom: the player's input and the game
    // state's frame work (the depth sort) start.
    InputManager::Initialize();
    GameManager::StartGame();
    ActManager::OpenAct(Acts::Act_3_Mirror, SpawnPositions::Default);
    // The prologue's fade from black goes on in the room, and its end gives control back:
    // the reveal begins once it is over, as it does after the way there.
    if (!RunUntil([] { return ActManager::CurrentAct() == Acts::Act_3_Mirror && !IsSpeechShown(); }, LOAD_SECONDS)) {
      return "the mirror room did not open, or the speech screen stayed over it";
    }
    _room = dynamic_cast<Act_3_Mirror*>(ActManager::CurrentActObject());
    if (_room == nullptr || !_room->MirrorTrigger) return "the mirror room has no mirror zone";
    RunFrames(1);
    // As talking in the mirror's zone does.
    _room->MirrorTrigger->OnHusbandInteract();
    RunFrames(1);
    if (InputManager::IsGameInputEnabled()) return "talking to the mirror did not start the reveal";
    if (!RunUntil([] { return InputManager::IsGameInputEnabled(); }, REVEAL_SECONDS)) {
      return "the reveal did not give control back";
    }
    if (ShownBeasts() != Act_3_Mirror::REQUIRED_BEAST_COUNT) return "the reveal did not show the fifteen beasts";
    if (IsSpeechShown()) return "the speech screen is over the room";
    return {};
  }

  /// Runs frames with a timer over each; returns how far Jonas walked from side to side
  /// (0 when not in an act).
  float MeasureFrames(benchmark::State& state) {
    auto& marks = _engine->CreateGameObject("Frame marks").AddComponent<FrameMarks>();
    for (int i = 0; i < WARM_FRAMES; ++i) RunDrawnFrame();
    float left = WalkedX();
    float right = left;

    double updateMs = 0.0;
    double drawMs = 0.0;
    double endMs = 0.0;
    for (auto _ : state) {
      const Clock::time_point start = Clock::now();
      const Clock::time_point ran = RunDrawnFrame();
      const Clock::time_point drawn = Clock::now();
      updateMs += Milliseconds(marks.lateStep - start);
      drawMs += Milliseconds(marks.endOfFrame - marks.lateStep) + Milliseconds(drawn - ran);
      endMs += Milliseconds(ran - marks.endOfFrame);
      left = std::min(left, WalkedX());
      right = std::max(right, WalkedX());
    }
    using benchmark::Counter;
    state.counters["update_ms"] = Counter(updateMs, Counter::kAvgIterations);
    state.counters["draw_ms"] = Counter(drawMs, Counter::kAvgIterations);
    state.counters["end_ms"] = Counter(endMs, Counter::kAvgIterations);
    state.counters["boot_s"] = _bootSeconds;
    state.counters["sprites"] = static_cast<double>(_engine->GetRenderer().SpriteCount());
    state.counters["layers_playing"] = static_cast<double>(PlayingLayers());
    return right - left;
  }

 private:
  double Now() const { return _engine->GetTime().RealTimeSinceStart(); }

  void RunFrames(int count) {
    for (int i = 0; i < count && !_engine->IsQuitRequested(); ++i) _engine->RunFrame();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = Now() + seconds;
    while (!done()) {
      if (Now() >= until || _engine->IsQuitRequested()) return done();
      _engine->RunFrame();
    }
    return true;
  }

  // The engine's frame, with Jonas's keys for it; headless, also drawn. Returns when the
  // engine's frame ended.
  Clock::time_point RunDrawnFrame() {
    Walk();
    _engine->RunFrame();
    const Clock::time_point ran = Clock::now();
    if (_backend == Backend::Headless) {
      _engine->GetRenderer().DrawFrame(_engine->GetUi());
      _engine->GetPlatform().Present();
    }
    return ran;
  }

  // Presses the mouse on the centre of the object and lets it go, as a player would.
  bool Click(const std::string& name) {
    const engine::GameObject* object = _engine->FindObject(name);
    if (object == nullptr) return false;
    const engine::Vector2 screen = engine::ScreenCentreOf(*object);
    _engine->GetPlatform().Inject(engine::MouseMoved{screen});
    _engine->GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, true, screen});
    RunFrames(1);
    _engine->GetPlatform().Inject(engine::MouseButtonChanged{engine::MouseButton::Left, false, screen});
    RunFrames(2);
    return true;
  }

  // Holds Right or Left by the game clock, so he walks the same way at any frame rate.
  void Walk() {
    if (_room == nullptr) return;
    const bool right = static_cast<long>(_engine->GetTime().TimeSinceStart() / WALK_LEG_SECONDS) % 2 == 0;
    if (right == _walkingRight && _walking) return;
    _engine->GetPlatform().Inject(engine::KeyChanged{right ? engine::Key::Left : engine::Key::Right, false});
    _engine->GetPlatform().Inject(engine::KeyChanged{right ? engine::Key::Right : engine::Key::Left, true});
    _walkingRight = right;
    _walking = true;
  }

  float WalkedX() const {
    const Husband* jonas = _room != nullptr ? GameManager::GetHusband() : nullptr;
    return jonas != nullptr ? jonas->GetTransform().Position().x : 0.0f;
  }

  static bool IsSpeechShown() {
    const SpeechController* speech = TavrinUIController::TryGetController<SpeechController>();
    return speech != nullptr && speech->GetGameObject().IsActiveSelf();
  }

  int ShownBeasts() const {
    const engine::GameObject* holder = _room->BeastsHolder.Get();
    int shown = 0;
    for (std::size_t i = 0; holder != nullptr && i < holder->ChildCount(); ++i) shown += holder->Child(i).IsActiveSelf() ? 1 : 0;
    return shown;
  }

  int PlayingLayers() const {
    int playing = 0;
    if (_room == nullptr) return playing;
    for (const auto& layer : _room->AudioLayers) playing += layer && layer->IsPlaying() ? 1 : 0;
    return playing;
  }

  Backend _backend;
  std::unique_ptr<engine::Engine> _engine;
  Act_3_Mirror* _room = nullptr;
  // Wall-clock seconds from the first scene to the main menu.
  double _bootSeconds = 0.0;
  bool _walking = false;
  bool _walkingRight = false;
};

void BM_MainMenuFrame(benchmark::State& state, Backend backend) {
  GameSession game(backend);
  if (const std::string problem = game.BootToMainMenu(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  game.MeasureFrames(state);
  state.SetLabel("main menu, 1920x1080");
}

void BM_MirrorRoomFrame(benchmark::State& state, Backend backend) {
  GameSession game(backend);
  std::string problem = game.BootToMainMenu();
  if (problem.empty()) problem = game.EnterMirrorRoomAfterTheReveal();
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const float walked = game.MeasureFrames(state);
  state.counters["walked_units"] = walked;
  state.SetLabel("mirror room after the reveal, Jonas walking, 1920x1080");
  if (walked < LEAST_WALK_WIDTH) state.SkipWithError("Jonas did not walk in the mirror room");
}

// Each run boots the game once, so the frame counts are fixed rather than found by trial.
BENCHMARK_CAPTURE(BM_MainMenuFrame, Headless, Backend::Headless)
    ->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_MainMenuFrame, OpenGl, Backend::OpenGl)
    ->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_MirrorRoomFrame, Headless, Backend::Headless)
    ->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_MirrorRoomFrame, OpenGl, Backend::OpenGl)
    ->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The window runs on SDL's off-screen driver (no display needed) and its sound on the
  // dummy device, unless the environment asks for others.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

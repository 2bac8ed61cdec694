// The story's own work in one frame of an act: the game input moving Jonas (his ray
// casts included) and the game state's depth sort, in an act with 40 beast zones and 200
// depth-sorted sprites. Jonas walks by held keys, diagonally up and right and back,
// through the beasts' zones and past solid scenery.
//
// The engine's frame runs between the measured parts (input, physics and its zone
// reports, drawing) and is not counted. The measured work must not allocate once warm:
// every allocation is counted through the global operator new below, and a run in which
// the warm work allocates fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputCodes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/TavrinScheduler.h"
#include "game/story/BaseTrigger.h"
#include "game/story/Beasts.h"
#include "game/story/DepthSorter.h"
#include "game/story/GameManager.h"
#include "game/story/Husband.h"
#include "game/story/InputManager.h"
#include "game/story/Trigger_Talk_Beast.h"

namespace {

std::atomic<std::uint64_t> allocationCount{0};

void* Allocate(std::size_t size) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
  if (void* memory = std::aligned_alloc(align, rounded)) return memory;
  throw std::bad_alloc();
}

}  // namespace

// The array and no-throw forms of the standard library call these.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

constexpr int BEASTS = 40;
constexpr int SORTED_SPRITES = 200;
// Jonas is one of the sorted sprites, and every beast another.
constexpr int SCENERY = SORTED_SPRITES - BEASTS - 1;
constexpr int FRAMES_EACH_WAY = 600;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// Where Jonas starts each round and the way he walks first (keys Right and Up, at his
// speed of 180 x 120 units per second: 3 x 2 units a frame).
const engine::Vector2 START{100.0f, 100.0f};
const engine::Vector2 PATH_END{100.0f + 3.0f * FRAMES_EACH_WAY, 100.0f + 2.0f * FRAMES_EACH_WAY};

float DistanceFromPath(engine::Vector2 point) {
  const engine::Vector2 along = (PATH_END - START).Normalized();
  const engine::Vector2 offset = point - START;
  return std::fabs(offset.x * along.y - offset.y * along.x);
}

// One act: the scheduler object the story's services work through, a camera, the
// scenery, the beasts with their zones, and Jonas made as his template is.
class StoryAct {
 public:
  StoryAct()
      : _engine({std::filesystem::temp_directory_path(), {LUMENHOLD_CONTENT_DIR}},
                std::make_unique<engine::HeadlessPlatform>(FRAME_SECONDS, 320, 180)) {
    engine::log::SetSink([](engine::log::Severity, std::string_view) {});
    ResetStory();
    _engine.CreateGameObject("Scheduler").AddComponent<TavrinScheduler>();
    engine::GameObject& camera = _engine.CreateGameObject("Camera");
    camera.GetTransform().SetPosition({1000.0f, 700.0f, -10.0f});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(225.0f);
    AddScenery();
    AddBeasts();
    _jonas = &MakeJonas();

    InputManager::Initialize();
    InputManager::SetIsGameInputEnabled(true);
    GameManager::StartGame();
  }
  ~StoryAct() {
    _engine.Shutdown();
    ResetStory();
    engine::log::SetSink({});
  }
  StoryAct(const StoryAct&) = delete;
  StoryAct& operator=(const StoryAct&) = delete;

  // The engine's frame, with Jonas's keys for it: a round is up and right, then down and
  // left, then back to the start, so every round walks the same way.
  void RunEngineFrame() {
    const int phase = _frame % (2 * FRAMES_EACH_WAY);
    if (phase == 0) {
      _jonas->GetTransform().SetPosition({START.x, START.y, 0.0f});
      SetKeys(engine::Key::Left, engine::Key::Down, false);
      SetKeys(engine::Key::Right, engine::Key::Up, true);
    } else if (phase == FRAMES_EACH_WAY) {
      SetKeys(engine::Key::Right, engine::Key::Up, false);
      SetKeys(engine::Key::Left, engine::Key::Down, true);
    }
    ++_frame;
    _engine.RunFrame();
  }

  int Frame() const { return _frame; }

 private:
  static void ResetStory() {
    DepthSorter::Reset();
    GameManager::Reset();
    InputManager::Reset();
    BaseTrigger::Reset();
  }

  void SetKeys(engine::Key horizontal, engine::Key vertical, bool down) {
    _engine.GetPlatform().Inject(engine::KeyChanged{horizontal, down});
    _engine.GetPlatform().Inject(engine::KeyChanged{vertical, down});
  }

  engine::GameObject& AddSorted(const std::string& name, engine::Vector2 position) {
    engine::GameObject& object = _engine.CreateGameObject(name);
    object.GetTransform().SetPosition({position.x, position.y, 0.0f});
    object.AddComponent<engine::SpriteRenderer>();
    object.AddComponent<DepthSorter>();
    return object;
  }

  // On a grid over the whole act, clear of Jonas's way; every third piece is solid.
  void AddScenery() {
    int placed = 0;
    for (int row = 0; row < 16 && placed < SCENERY; ++row) {
      for (int column = 0; column < 24 && placed < SCENERY; ++column) {
        const engine::Vector2 position{static_cast<float>(column) * 100.0f, static_cast<float>(row) * 100.0f};
        if (DistanceFromPath(position) < 80.0f) continue;
        engine::GameObject& piece = AddSorted("Scenery", position);
        if (placed % 3 == 0) piece.AddComponent<engine::BoxCollider2D>().SetSize({40.0f, 40.0f});
        ++placed;
      }
    }
  }

  // Along his way, 40 units to either side, each with a small solid body and a zone that
  // reaches over the way.
  void AddBeasts() {
    const engine::Vector2 along = (PATH_END - START).Normalized();
    const engine::Vector2 across{-along.y, along.x};
    for (int i = 0; i < BEASTS; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(BEASTS);
      const float side = i % 2 == 0 ? 40.0f : -40.0f;
      engine::GameObject& beast = AddSorted("Beast", START + (PATH_END - START) * t + across * side);
      beast.AddComponent<engine::BoxCollider2D>().SetSize({16.0f, 16.0f});
      engine::GameObject& zone = _engine.CreateGameObject("Zone", &beast);
      auto& area = zone.AddComponent<engine::BoxCollider2D>();
      area.SetSize({100.0f, 100.0f});
      area.SetTrigger(true);
      zone.AddComponent<Trigger_Talk_Beast>().Beast = static_cast<Beasts>(i % 16);
    }
  }

  engine::GameObject& MakeJonas() {
    engine::GameObject& jonas = _engine.CreateGameObject("Husband");
    jonas.GetTransform().SetPosition({START.x, START.y, 0.0f});
    jonas.AddComponent<engine::SpriteRenderer>();
    auto& body = jonas.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetFixedRotation(true);
    jonas.AddComponent<engine::CircleCollider2D>().SetRadius(14.0f);
    jonas.AddComponent<Husband>();
    jonas.AddComponent<DepthSorter>();
    return jonas;
  }

  engine::Engine _engine;
  engine::GameObject* _jonas = nullptr;
  int _frame = 0;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_StoryFrame(benchmark::State& state) {
  StoryAct act;
  // Two whole rounds, so that every list the work fills has grown to its size. A world in
  // which Jonas does not walk (a key map that did not load) would measure nothing.
  float farthest = START.x;
  bool heldAZone = false;
  while (act.Frame() < 4 * FRAMES_EACH_WAY) {
    act.RunEngineFrame();
    InputManager::Update();
    GameManager::Update();
    const Husband* jonas = GameManager::GetHusband();
    farthest = std::max(farthest, jonas->GetTransform().Position().x);
    heldAZone = heldAZone || jonas->ActiveTrigger() != nullptr;
  }
  if (farthest < PATH_END.x - 10.0f || !heldAZone) {
    state.SkipWithError("Jonas did not walk his way through the zones");
    return;
  }

  std::uint64_t storyAllocations = 0;
  std::uint64_t engineAllocations = 0;
  double inputSeconds = 0.0;
  double sortSeconds = 0.0;
  for (auto _ : state) {
    const std::uint64_t beforeEngine = allocationCount.load(std::memory_order_relaxed);
    act.RunEngineFrame();
    const std::uint64_t beforeStory = allocationCount.load(std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    InputManager::Update();
    const Clock::time_point moved = Clock::now();
    GameManager::Update();
    const Clock::time_point sorted = Clock::now();
    const std::uint64_t after = allocationCount.load(std::memory_order_relaxed);

    engineAllocations += beforeStory - beforeEngine;
    storyAllocations += after - beforeStory;
    inputSeconds += Seconds(moved - start);
    sortSeconds += Seconds(sorted - moved);
    state.SetIterationTime(Seconds(sorted - start));
  }

  using benchmark::Counter;
  state.counters["allocs_per_iter"] = Counter(static_cast<double>(storyAllocations), Counter::kAvgIterations);
  state.counters["engine_frame_allocs_per_iter"] = Counter(static_cast<double>(engineAllocations), Counter::kAvgIterations);
  state.counters["input_move_us"] = Counter(inputSeconds * 1e6, Counter::kAvgIterations);
  state.counters["depth_sort_us"] = Counter(sortSeconds * 1e6, Counter::kAvgIterations);
  state.SetLabel("40 beast zones, 200 sorted sprites, Jonas walking");
  if (storyAllocations != 0) {
    const std::string message = "the story's frame work allocated after warming up (" +
                                std::to_string(storyAllocations) + " allocations)";
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_StoryFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Engine overhead per frame: stepping behaviours, resuming routines, loading a scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// Measures what the engine costs when the game code in it does next to nothing. The empty
// behaviour serves as a component to update, as the host that routines run on and as the component
// type named in a generated scene file. Each benchmark builds its own headless engine; the two
// frame benchmarks fill theirs before the timing, while the scene benchmark makes a new one in
// every iteration.
class EmptyBehaviour : public engine::Behaviour {
 public:
  using Behaviour::Behaviour;

 protected:
  void Update() override {}
};

// Runs before main, so the type is registered under this name by the time the scene file refers to
// it.
const bool registered = engine::RegisterComponent<EmptyBehaviour>("BenchEmptyBehaviour");

std::unique_ptr<engine::Engine> MakeEngine(std::vector<std::filesystem::path> roots = {}) {
  return std::make_unique<engine::Engine>(engine::EngineConfig{std::filesystem::temp_directory_path(), std::move(roots)},
                                          std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0));
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < state.range(0); ++i) engine->CreateGameObject("B").AddComponent<EmptyBehaviour>();
  // One frame outside the timing, so that work done only in the first frame is not counted.
  engine->RunFrame();
  for (auto _ : state) engine->RunFrame();
  state.SetLabel(std::to_string(state.range(0)) + " behaviours");
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Never finishes, so the number of routines resumed stays the same in every frame.
engine::Routine WaitForever() {
  while (true) co_await engine::NextFrame();
}

void BM_FrameResumingRoutines(benchmark::State& state) {
  auto engine = MakeEngine();
  auto& host = engine->CreateGameObject("Host").AddComponent<EmptyBehaviour>();
  for (int i = 0; i < state.range(0); ++i) host.StartRoutine(WaitForever());
  engine->RunFrame();
  for (auto _ : state) engine->RunFrame();
  state.SetLabel(std::to_string(state.range(0)) + " routines");
}
BENCHMARK(BM_FrameResumingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf500Objects(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / "lumenhold-bench";
  std::filesystem::create_directories(root / "scenes");
  {
    std::ofstream scene(root / "scenes" / "Bench500.json");
    scene << "{\"objects\": [";
    for (int i = 0; i < 500; ++i) {
      scene << (i ? "," : "") << "{\"name\": \"Object" << i << "\", \"position\": [" << i << ", 0, 0],"
            << "\"components\": [{\"type\": \"BenchEmptyBehaviour\"}]}";
    }
    scene << "]}";
  }
  engine::log::SetSink([](engine::log::Severity, std::string_view) {});
  for (auto _ : state) {
    // Building and destroying the engine falls inside the timing, so the result is more than the
    // load alone.
    auto engine = MakeEngine({root});
    benchmark::DoNotOptimize(engine->Scenes().LoadScene("Bench500"));
  }
}
BENCHMARK(BM_LoadSceneOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

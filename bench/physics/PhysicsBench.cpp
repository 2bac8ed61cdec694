// The physics of one act: 100 solid colliders, 30 trigger zones and one walking body.
// Measures one physics step (with the body moved by its transform, as the character is)
// and 1,000 ray casts of the character's kind.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {

constexpr int SOLIDS = 100;
constexpr int TRIGGERS = 30;

struct Act {
  Act() : engine({std::filesystem::temp_directory_path(), {}}, std::make_unique<engine::HeadlessPlatform>()) {
    // Solids on a 10 x 10 grid 200 units apart, triggers between them.
    for (int i = 0; i < SOLIDS; ++i) {
      engine::GameObject& solid = engine.CreateGameObject("Solid");
      solid.GetTransform().SetPosition({static_cast<float>(i % 10) * 200.0f, static_cast<float>(i / 10) * 200.0f, 0});
      solid.AddComponent<engine::BoxCollider2D>().SetSize({60, 60});
    }
    for (int i = 0; i < TRIGGERS; ++i) {
      engine::GameObject& zone = engine.CreateGameObject("Zone");
      zone.GetTransform().SetPosition({100.0f + static_cast<float>(i % 6) * 300.0f, 100.0f + static_cast<float>(i / 6) * 300.0f, 0});
      auto& box = zone.AddComponent<engine::BoxCollider2D>();
      box.SetSize({120, 120});
      box.SetTrigger(true);
    }
    walker = &engine.CreateGameObject("Walker");
    walker->GetTransform().SetPosition({100, 100, 0});
    auto& body = walker->AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    walker->AddComponent<engine::CircleCollider2D>().SetRadius(20);
  }
  engine::Engine engine;
  engine::GameObject* walker = nullptr;
};

void BM_PhysicsStep(benchmark::State& state) {
  Act act;
  float x = 100.0f;
  for (auto _ : state) {
    // Back and forth through a row of zones, so contacts begin and end.
    x = x > 1700.0f ? 100.0f : x + 7.0f;
    act.walker->GetTransform().SetPosition({x, 100, 0});
    act.engine.Physics().Step(engine::Time::DEFAULT_FIXED_STEP_SECONDS);
  }
  state.SetLabel("100 solids, 30 triggers, 1 moving body");
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_ThousandRaycasts(benchmark::State& state) {
  Act act;
  act.engine.Physics().Step(engine::Time::DEFAULT_FIXED_STEP_SECONDS);
  std::array<engine::RaycastHit2D, 3> hits{};
  std::size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const float y = static_cast<float>(i % 100) * 19.0f;
      const engine::Vector2 direction = i % 2 == 0 ? engine::Vector2{1, 0} : engine::Vector2{0, 1};
      found += act.engine.Physics().Raycast({static_cast<float>(i % 37) * 50.0f, y}, direction, 400.0f, hits);
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetLabel("1,000 rays of 400 units, 3 nearest hits each");
}
BENCHMARK(BM_ThousandRaycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

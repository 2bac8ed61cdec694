// One frame of 1,000 sprites and 50 wrapped labels (their layouts kept from frame to
// frame), drawn by the software renderer into an off-screen surface and by the OpenGL
// device into a window (run under `xvfb-run -a`; skipped without a display); the UI
// hit test; and the layout of one 140-character line, with the font's measurements kept
// and from cold.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int SPRITES = 1000;
constexpr int LABELS = 50;
constexpr const char* PICTURES[] = {"showcase/Bar", "showcase/Fish", "showcase/Square", "showcase/Circle", "showcase/GemRed"};
constexpr const char* LINE_140 =
    "A small lamp burns in the hall. Every door is closed, but a thin line of light lies under each one, and the floor "
    "answers every step softly.";
constexpr const char* LINE_140_JAPANESE =
    "廊下に小さなランプがともっている。どの扉も閉まっているが、その下には細い光の線があり、床は一歩ごとにそっときしむ。「誰かいるの？」と、彼は小さな声"
    "で尋ねた。廊下に小さなランプがともっている。どの扉も閉まっているが、その下には細い光の線があり、床は一歩ごとにそっときしむ。「誰かいる";

engine::EngineConfig Config() { return {std::filesystem::temp_directory_path(), {LUMENHOLD_CONTENT_DIR}}; }

/// The world full of sprites, seen through a camera of the acts' size, and a canvas of
/// labels over it.
void Populate(engine::Engine& engine) {
  auto& camera = engine.CreateGameObject("Camera").AddComponent<engine::Camera>();
  camera.SetOrthographicSize(225.0f);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-400.0f, 400.0f);
  std::uniform_real_distribution<float> y(-225.0f, 225.0f);
  std::uniform_real_distribution<float> turn(0.0f, 360.0f);
  for (int i = 0; i < SPRITES; ++i) {
    engine::GameObject& object = engine.CreateGameObject("Sprite " + std::to_string(i));
    object.GetTransform().SetLocalPosition({x(random), y(random), 0.0f});
    // One in ten turned: SDL's rotated copy is the slow path.
    if (i % 10 == 0) object.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, turn(random)});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(PICTURES[i % 5]);
    sprite.SetSortingOrder(i % 17);
  }
  engine::GameObject& canvas = engine.CreateGameObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  for (int i = 0; i < LABELS; ++i) {
    engine::GameObject& object = engine.CreateGameObject("Label " + std::to_string(i), &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({360.0f, 200.0f});
    object.GetTransform().SetLocalPosition({-800.0f + 380.0f * static_cast<float>(i % 5), -450.0f + 100.0f * static_cast<float>(i / 5), 0.0f});
    auto& label = object.AddComponent<engine::Text>();
    label.SetFontSize(24);
    label.SetText("Label " + std::to_string(i) + ": <b>every</b> door is closed, but light lies under each one.");
  }
}

void DrawFrames(benchmark::State& state, engine::Engine& engine) {
  Populate(engine);
  engine.RunFrame();
  engine.GetRenderer().DrawFrame(engine.GetUi());  // rasters and text made once
  for (auto _ : state) {
    engine.GetRenderer().DrawFrame(engine.GetUi());
    engine.GetPlatform().Present();
  }
  state.counters["sprites"] = static_cast<double>(engine.GetRenderer().SpriteCount());
}

void FrameSoftware(benchmark::State& state) {
  engine::Engine engine(Config(), std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, 1280, 720));
  DrawFrames(state, engine);
}
BENCHMARK(FrameSoftware)->Unit(benchmark::kMillisecond);

void FrameOpenGl(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  engine::WindowSettings window;
  window.width = 1280;
  window.height = 720;
  auto platform = engine::SdlPlatform::Create(window);
  if (!platform) {
    state.SkipWithError("no display for an OpenGL window (run under xvfb-run -a)");
    return;
  }
  if (dynamic_cast<engine::GlDevice*>(platform->DrawTarget()) == nullptr) {
    state.SkipWithError("no OpenGL in this window (run under xvfb-run -a)");
    return;
  }
  engine::Engine engine(Config(), std::move(platform));
  DrawFrames(state, engine);
}
BENCHMARK(FrameOpenGl)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The UI hit test the event system runs for the mouse every frame, over the 50 labels.
void HitTest(benchmark::State& state) {
  engine::Engine engine(Config(), std::make_unique<engine::HeadlessPlatform>(1.0 / 60.0, 1280, 720));
  Populate(engine);
  engine.RunFrame();
  std::vector<engine::RaycastResult> hits;
  for (auto _ : state) {
    engine.GetUi().Raycast({640.0f, 360.0f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(HitTest)->Unit(benchmark::kMicrosecond);

struct ContentResources : engine::Resources {
  ContentResources() { SetRoots({LUMENHOLD_CONTENT_DIR}); }
};

engine::TextSettings LineSettings() {
  engine::TextSettings settings;
  settings.fontSize = 32;
  settings.width = 900.0f;
  settings.height = 400.0f;
  return settings;
}

void LayOutLine(benchmark::State& state, const char* line) {
  ContentResources resources;
  engine::FontLibrary fonts(resources);
  engine::Font& font = *fonts.Find(engine::FontLibrary::DEFAULT_FONT);
  const engine::StyledText text = engine::ParseRichText(line);
  for (auto _ : state) benchmark::DoNotOptimize(engine::LayOutText(font, font.Chain(""), text, LineSettings()));
  state.counters["characters"] = static_cast<double>(text.Size());
}
void LayOutLineMeasured(benchmark::State& state) { LayOutLine(state, LINE_140); }
void LayOutJapaneseLineMeasured(benchmark::State& state) { LayOutLine(state, LINE_140_JAPANESE); }
BENCHMARK(LayOutLineMeasured)->Unit(benchmark::kMicrosecond);
BENCHMARK(LayOutJapaneseLineMeasured)->Unit(benchmark::kMicrosecond);

// Every layout with a font that has measured nothing yet, as a line of a new language.
void LayOutLineCold(benchmark::State& state) {
  ContentResources resources;
  engine::FontLibrary fonts(resources);  // starts the font system
  const auto path = resources.Find("font", engine::FontLibrary::DEFAULT_FONT);
  const engine::StyledText text = engine::ParseRichText(LINE_140);
  for (auto _ : state) {
    state.PauseTiming();
    auto font = engine::Font::Load("Default", *path);
    font->Metrics(32);
    font->FaceFor(font->Chain(""), U'a');
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine::LayOutText(*font, font->Chain(""), text, LineSettings()));
  }
}
BENCHMARK(LayOutLineCold)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

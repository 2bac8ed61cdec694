// The peer benchmark's world in this engine: loads layout_N.json, runs FRAMES frames of
// one fixed step each (one physics step per frame), then prints the checksum line.
//
//   bench_peer [--rendered] LAYOUT_JSON CONTENT_DIR
//
// CONTENT_DIR holds the world's sprites (sprites/prop0..3 and hero); the label's font
// comes from the game's content. Headless by default: nothing is drawn. --rendered
// opens a window and draws every frame, without vsync.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/peer/BenchClock.h"
#include "bench/peer/FixedStepWindow.h"
#include "bench/peer/PeerLayout.h"
#include "bench/peer/PeerRun.h"
#include "bench/peer/PeerWorld.h"
#include "bench/peer/Walker.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"

namespace {

// As the peer's main script.
constexpr int DEFAULT_FRAMES = 600;

int FramesFromEnvironment() {
  const char* value = std::getenv("FRAMES");
  if (value == nullptr || *value == '\0') return DEFAULT_FRAMES;
  const int frames = std::atoi(value);
  return frames > 0 ? frames : DEFAULT_FRAMES;
}

std::unique_ptr<engine::Platform> MakePlatform(bool rendered, const peer::PeerLayout& layout) {
  const double step = 1.0 / layout.fixedFps;
  const int width = static_cast<int>(layout.window.x);
  const int height = static_cast<int>(layout.window.y);
  if (!rendered) return std::make_unique<engine::HeadlessPlatform>(step, width, height);
  // The peer runs without vsync; frames follow each other as fast as they are drawn.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  engine::WindowSettings settings;
  settings.title = "peerbench";
  settings.width = width;
  settings.height = height;
  auto window = engine::SdlPlatform::Create(settings);
  if (!window) return nullptr;
  return std::make_unique<peer::FixedStepWindow>(std::move(window), step);
}

int Usage() {
  std::fprintf(stderr, "usage: bench_peer [--rendered] LAYOUT_JSON CONTENT_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  peer::BenchClock clock;
  clock.Start();
  bool rendered = false;
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--rendered") == 0) {
    rendered = true;
    first = 2;
  }
  if (argc - first != 2) return Usage();
  const std::filesystem::path layoutPath = argv[first];
  const std::filesystem::path contentDir = argv[first + 1];

  std::string error;
  const auto layout = peer::LoadPeerLayout(layoutPath, error);
  if (!layout) {
    std::fprintf(stderr, "bench_peer: %s: %s\n", layoutPath.string().c_str(), error.c_str());
    return 1;
  }
  auto platform = MakePlatform(rendered, *layout);
  if (!platform) {
    std::fprintf(stderr, "bench_peer: no window could be opened\n");
    return 1;
  }

  engine::Engine engine({std::filesystem::temp_directory_path(), {contentDir, LUMENHOLD_CONTENT_DIR}}, std::move(platform));
  engine.GetTime().SetFixedStepSeconds(1.0 / layout->fixedFps);
  peer::PeerWorld world = peer::BuildPeerWorld(engine, *layout);
  world.root->AddComponent<peer::PeerRun>().Configure(FramesFromEnvironment(), world.walker, clock);
  engine.AddToActiveScene(std::move(world.root));
  std::printf("READY_US %lld sprites=%zu video=%s\n", clock.Microseconds(), layout->sprites.size(), rendered ? "rendered" : "headless");
  std::fflush(stdout);

  bool drawn = false;
  while (!engine.IsQuitRequested()) {
    engine.RunFrame();
    if (rendered && !drawn) {
      drawn = true;
      std::printf("FIRST_DRAWN_US %lld\n", clock.Microseconds());
      std::fflush(stdout);
    }
  }
  engine.Shutdown();
  return 0;
}

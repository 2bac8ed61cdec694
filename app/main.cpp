// The game's entry point: reads the command line, picks the platform backend, boots
// the first scene and runs frames until the game or the script ends.
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/ConsoleLog.h"
#include "app/script/LogWatch.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/resources/Resources.h"
#include "framework/core/GamePlatform.h"
#include "framework/core/LogLevels.h"
#include "framework/core/Tavrin.h"
#include "game/platform/GameIdentity.h"

namespace {

constexpr const char* BOOT_SCENE = "Preload";

// SDL hands over the returned string, so it is copied into a path and then freed. If SDL knows no
// base path, argv[0] is resolved against the current directory.
std::filesystem::path ExecutableFolder(const char* argv0) {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
  }
  return std::filesystem::absolute(argv0).parent_path();
}

// Falls back to a folder under the current directory when SDL cannot give a preferences path.
std::filesystem::path DefaultDataFolder() {
  if (char* path = SDL_GetPrefPath(game::GameIdentity::ORGANIZATION, game::GameIdentity::APPLICATION)) {
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
  }
  return std::filesystem::current_path() / "lumenhold-data";
}

// The result can be null when no window can be opened, so the caller must test it. The step length
// matters only to the headless backend, and the title and fullscreen setting only to the SDL one.
std::unique_ptr<engine::Platform> MakePlatform(const app::Options& options) {
  if (options.headless) {
    return std::make_unique<engine::HeadlessPlatform>(options.stepSeconds, options.windowWidth, options.windowHeight);
  }
  engine::WindowSettings window;
  window.title = game::GameIdentity::TITLE;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  return engine::SdlPlatform::Create(window);
}

// The options the framework takes before its root exists; false on a usage error.
bool ApplyFrameworkOptions(const app::Options& options) {
  app::InstallConsoleLog(options.logConsole);
  // The unchecked dereference rests on ParseCommandLine letting through only names that
  // LogLevelName produced.
  if (!options.logConsole.empty()) Tavrin::OverrideConsoleLogLevel(*LogLevelFromName(options.logConsole));
  if (options.platform.empty()) return true;
  const auto platform = GamePlatform::FromName(options.platform);
  if (!platform) {
    std::fprintf(stderr, "lumenhold: --platform %s: unknown platform\n", options.platform.c_str());
    return false;
  }
  GamePlatform::OverrideCurrentPlatform(*platform);
  return true;
}

// Gives 1 for a run that failed; usage and script errors return 2 instead.
int Fail(const std::string& message) {
  std::fprintf(stderr, "lumenhold: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const app::Options& options = *parsed.options;
  if (!ApplyFrameworkOptions(options)) return 2;

  std::string scriptText;
  std::vector<app::ScriptLine> scriptLines;
  if (!options.script.empty()) {
    // The script is read and parsed before the platform exists, so a syntax error ends the program
    // without opening a window.
    const auto text = engine::ReadFile(options.script);
    std::string error;
    // An unreadable file leaves `error` empty, which is why the message below looks at `text` to
    // pick its wording.
    const auto lines = text ? app::ParseScript(*text, error) : std::nullopt;
    if (!lines) {
      std::fprintf(stderr, "lumenhold: %s: %s\n", options.script.string().c_str(), text ? error.c_str() : "cannot be read");
      return 2;
    }
    scriptLines = *lines;
  }

  auto platform = MakePlatform(options);
  if (!platform) return Fail("no display to open a window on (try --headless)");

  engine::EngineConfig config;
  config.persistentDataPath = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  std::error_code error;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // not an error.
  std::filesystem::create_directories(config.persistentDataPath, error);
  if (error) return Fail("cannot create the data folder " + config.persistentDataPath.string() + ": " + error.message());
  config.contentRoots = engine::Resources::DefaultRoots(ExecutableFolder(argv[0]));
  // Tested before the --content folder is added, so that folder alone cannot stand in for the
  // game's own content.
  if (config.contentRoots.empty()) return Fail("no content folder next to the program");
  // Roots are searched in order, so the extra folder goes to the front to win over the game's
  // assets.
  if (!options.content.empty()) config.contentRoots.insert(config.contentRoots.begin(), options.content);

  // Both arguments are moved from; `config` and `platform` must not be used after this.
  engine::Engine engine(std::move(config), std::move(platform));
  if (!options.recordAudio.empty() && !engine.GetAudio().StartRecording(options.recordAudio)) {
    return Fail("cannot record audio to " + options.recordAudio.string());
  }

  app::LogWatch logWatch;
  app::ScriptContext context{engine, options, logWatch};
  // Declared before the runner and so destroyed after it, because some command factories keep a
  // reference to the registry.
  app::ScriptRegistry registry;
  app::RegisterScriptCommands(registry);
  std::unique_ptr<app::ScriptRunner> runner;
  if (!options.script.empty()) {
    std::string problem;
    runner = app::ScriptRunner::Create(scriptLines, registry, context, options.script.filename().string(), problem);
    if (!runner) {
      std::fprintf(stderr, "lumenhold: %s\n", problem.c_str());
      return 2;
    }
  }

  engine.Scenes().LoadScene(options.scene.empty() ? BOOT_SCENE : options.scene);

  int exitCode = 0;
  // The script ticks before the frame runs, so events it injects are there for the RunFrame that
  // follows. A script that finishes in this pass ends the run before the time limit is looked at,
  // so it still counts as a success.
  while (!engine.IsQuitRequested()) {
    if (runner) {
      runner->Tick();
      if (runner->HasFailed()) {
        exitCode = Fail(runner->Failure());
        break;
      }
      if (runner->IsFinished()) break;
    }
    // Tested again because the Tick above may have asked to quit, and no further frame should run
    // then.
    if (engine.IsQuitRequested()) break;
    if (options.maxTimeSeconds && engine.GetTime().RealTimeSinceStart() >= *options.maxTimeSeconds) {
      exitCode = Fail("--max-time of " + std::to_string(*options.maxTimeSeconds) + " s passed before the run ended");
      break;
    }
    engine.RunFrame();
  }
  // Script failure and the time limit leave the loop with break rather than return, so they pass
  // through here too.
  engine.Shutdown();
  return exitCode;
}

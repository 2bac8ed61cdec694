// Parse and write of a settings document of about 300 characters: the framework's JSON
// model against nlohmann-json (ordered, as the framework's other files use it).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/TavrinJsonObject.h"

namespace {

// Runs the same text through both JSON libraries, so that their times can be compared pair by
// pair. It mixes strings, whole and fractional numbers, booleans, a null, arrays and a nested
// object. The parse benchmarks build and destroy a document in each iteration; the write
// benchmarks parse once before the timing and then only turn that document back into text.
const std::string DOCUMENT =
    R"({"MusicLevel":8,"SoundLevel":6,"CurrentLanguage":"English","Vibration":true,"Brightness":0.75,)"
    R"("LastWindow":"MainMenu","UnlockedActs":["Act_0_Prologue","Act_1_Bedroom","Act_2_House"],)"
    R"("TalkedBeasts":[0,3,7,11,16],"Controls":{"Joystick":"Left","DeadZone":0.2,"InvertY":false},)"
    R"("PlayedSeconds":1234.5,"Note":null})";

void TavrinJsonParse(benchmark::State& state) {
  for (auto _ : state) {
    auto parsed = TavrinJsonObject::Parse(DOCUMENT);
    benchmark::DoNotOptimize(parsed);
  }
  // Iterations times the text's size lets the library report bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DOCUMENT.size()));
}

void NlohmannParse(benchmark::State& state) {
  for (auto _ : state) {
    // No callback, and false turns exceptions off: bad text would give a discarded value instead
    // of a throw.
    auto parsed = nlohmann::ordered_json::parse(DOCUMENT, nullptr, false);
    benchmark::DoNotOptimize(parsed);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DOCUMENT.size()));
}

void TavrinJsonWrite(benchmark::State& state) {
  const TavrinJsonObject object = *TavrinJsonObject::Parse(DOCUMENT);
  for (auto _ : state) {
    std::string text = object.ToString();
    benchmark::DoNotOptimize(text);
  }
}

void NlohmannWrite(benchmark::State& state) {
  const auto object = nlohmann::ordered_json::parse(DOCUMENT);
  for (auto _ : state) {
    std::string text = object.dump();
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK(TavrinJsonParse);
BENCHMARK(NlohmannParse);
BENCHMARK(TavrinJsonWrite);
BENCHMARK(NlohmannWrite);

}  // namespace

BENCHMARK_MAIN();

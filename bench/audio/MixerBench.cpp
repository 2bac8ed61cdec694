// Mixing one second of sound with 16 voices playing, half of them at a pitch that needs
// interpolation. The goal: well under 1 % of one core (10 ms a second of sound).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace {

// Times the mixer alone, with no audio device: commands set up 16 looping voices on one shared
// clip before the timing starts, then each iteration renders about a second of sound into the same
// small buffer, block by block.
constexpr int RATE = 48000;
constexpr int BUFFER = 512;

void MixOneSecondWithSixteenVoices(benchmark::State& state) {
  std::vector<float> samples(2 * RATE * 4);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
  const auto clip = std::make_shared<const engine::AudioClip>("bench", std::move(samples), RATE);
  // Declared after the clip, so it is destroyed first: the commands carry only a raw pointer to
  // the clip.
  engine::Mixer mixer(RATE);
  uint64_t sequence = 0;
  for (engine::AudioChannelId channel = 0; channel < 16; ++channel) {
    engine::AudioCommand command;
    command.channel = channel;
    command.type = engine::AudioCommand::Type::SetClip;
    command.clip = clip.get();
    command.sequence = ++sequence;
    mixer.Commands().Push(command);
    command.type = engine::AudioCommand::Type::SetParams;
    // Looping keeps the voices sounding however many iterations are run.
    command.params.loop = true;
    command.params.volume = 0.5f;
    command.params.pitch = channel % 2 == 0 ? 1.0f : 0.97f;
    command.sequence = ++sequence;
    mixer.Commands().Push(command);
    command.type = engine::AudioCommand::Type::Play;
    command.sequence = ++sequence;
    mixer.Commands().Push(command);
  }
  std::vector<float> out(2 * BUFFER);
  for (auto _ : state) {
    // 48000 / 512 is 93.75, so this makes 94 calls and renders 48128 frames, slightly over a
    // second.
    for (int mixed = 0; mixed < RATE; mixed += BUFFER) mixer.Render(out.data(), BUFFER);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("one second of sound per iteration");
}
BENCHMARK(MixOneSecondWithSixteenVoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

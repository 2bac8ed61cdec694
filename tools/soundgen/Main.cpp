// soundgen: renders one sound recipe (content/audio/*.sound) into a 48 kHz stereo WAV.
//
//   soundgen RECIPE -o OUTPUT.wav [--depfile FILE] [--verbose]
//
// The output depends on nothing but the recipe, the files it includes and this program:
// every random choice comes from the recipe's seed. The dependency file lists the
// included files so the build renders again when one of them changes.
#include "engine/audio/WavWriter.h"
#include "tools/soundgen/Random.h"
#include "tools/soundgen/Recipe.h"
#include "tools/soundgen/Renderer.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string EscapeForDepfile(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == ' ' || c == '#' || c == '$') {
      out += '\\';
    }
    out += c;
  }
  return out;
}

bool WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& output,
                  const soundgen::Recipe& recipe) {
  std::ofstream out(depfile);
  out << EscapeForDepfile(std::filesystem::absolute(output).lexically_normal().string()) << ":";
  for (const auto& source : recipe.sources) {
    out << " \\\n  " << EscapeForDepfile(source.string());
  }
  out << "\n";
  return static_cast<bool>(out);
}

/// Triangular dither of one 16-bit step: quantisation noise instead of distortion in the
/// quiet tails of the reverb.
void Dither(soundgen::Stereo& audio, uint64_t seed) {
  soundgen::Random random(seed);
  constexpr double STEP = 1.0 / 32767.0;
  for (size_t i = 0; i < audio.Frames(); ++i) {
    audio.left[i] += static_cast<float>((random.Unit() - random.Unit()) * STEP);
    audio.right[i] += static_cast<float>((random.Unit() - random.Unit()) * STEP);
  }
}

int Usage() {
  std::fprintf(stderr, "usage: soundgen RECIPE -o OUTPUT.wav [--depfile FILE] [--verbose]\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  std::filesystem::path recipePath, outputPath, depfilePath;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      outputPath = argv[++i];
    } else if (arg == "--depfile" && i + 1 < argc) {
      depfilePath = argv[++i];
    } else if (arg == "--verbose") {
      verbose = true;
    } else if (!arg.empty() && arg[0] != '-' && recipePath.empty()) {
      recipePath = arg;
    } else {
      return Usage();
    }
  }
  if (recipePath.empty() || outputPath.empty()) {
    return Usage();
  }
  try {
    const soundgen::Recipe recipe = soundgen::ParseRecipe(recipePath);
    soundgen::Rendering rendering = soundgen::Render(recipe);
    Dither(rendering.audio, soundgen::Random::Mix(recipe.seed, 0xD17E));
    std::vector<float> interleaved(rendering.audio.Frames() * 2);
    for (size_t i = 0; i < rendering.audio.Frames(); ++i) {
      interleaved[2 * i] = rendering.audio.left[i];
      interleaved[2 * i + 1] = rendering.audio.right[i];
    }
    if (!outputPath.parent_path().empty()) {
      std::filesystem::create_directories(outputPath.parent_path());
    }
    if (!engine::WriteWavFile(outputPath, interleaved, soundgen::SAMPLE_RATE, 2,
                              engine::WavSampleFormat::Int16)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", outputPath.string().c_str());
      return 1;
    }
    if (!depfilePath.empty() && !WriteDepfile(depfilePath, outputPath, recipe)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", depfilePath.string().c_str());
      return 1;
    }
    const double seconds = static_cast<double>(rendering.audio.Frames()) / soundgen::SAMPLE_RATE;
    // More than a few dB of limiting squashes the sound: the recipe's levels need work.
    if (verbose || rendering.limitedDb > 4.0) {
      std::printf("%s: %.3f s, %.1f LUFS, peak %.1f dBFS, limited %.1f dB\n",
                  recipe.clipName.c_str(), seconds, rendering.loudnessLufs, rendering.peakDbfs,
                  rendering.limitedDb);
    }
  } catch (const soundgen::RecipeError& error) {
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  }
  return 0;
}

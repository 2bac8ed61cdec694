// The sound generator is deterministic: rendering a recipe again gives the very bytes
// the build wrote, for music and for effects made of random events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundSetDeterminism, RenderingAgainGivesTheSameBytes) {
  const std::filesystem::path generated = LUMENHOLD_GENERATED_DIR;
  // The generator sits in the same build folder as the sounds it made.
  const std::filesystem::path soundgen = generated.parent_path() / "tools" / "soundgen" / "soundgen";
  ASSERT_TRUE(std::filesystem::exists(soundgen)) << soundgen;
  for (const char* clip : {"Music_Act_3_MirrorLayer4", "Sound_MirrorShatter", "Ambient_Rain"}) {
    const auto recipe = std::filesystem::path(LUMENHOLD_CONTENT_DIR) / "audio" / (std::string(clip) + ".sound");
    const auto again = std::filesystem::temp_directory_path() / (std::string("lumenhold_again_") + clip + ".wav");
    const std::string command = "\"" + soundgen.string() + "\" \"" + recipe.string() + "\" -o \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string built = Bytes(generated / "audio" / (std::string(clip) + ".wav"));
    EXPECT_FALSE(built.empty()) << clip;
    EXPECT_TRUE(Bytes(again) == built) << clip << " rendered differently";
    std::filesystem::remove(again);
  }
}

}  // namespace

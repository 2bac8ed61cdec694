// Decoded sounds that nothing plays any more can be let go, and come back when asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tests/engine/support/EngineFixture.h"

namespace engine::testing {
namespace {

/// Two sounds, "Held" and "Idle", in a content folder of the test's own.
class UnusedClipsTest : public EngineTest {
 protected:
  UnusedClipsTest() {
    std::filesystem::create_directories(folder / "audio");
    const std::filesystem::path tone = std::filesystem::path(__FILE__).parent_path() / "data" / "tone.ogg";
    for (const char* name : {"Held", "Idle"})
      std::filesystem::copy_file(tone, folder / "audio" / (std::string(name) + ".ogg"));
    engine.GetResources().SetRoots({folder});
  }
  ~UnusedClipsTest() override { std::filesystem::remove_all(folder); }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumenhold-unused-clips-" + std::to_string(std::random_device{}()));
};

TEST_F(UnusedClipsTest, OnlyClipsNothingHoldsAreForgottenAndTheyAreDecodedAgainWhenAskedFor) {
  AudioSystem& audio = engine.GetAudio();
  auto& source = engine.CreateGameObject("Player").AddComponent<AudioSource>();
  source.SetClip("Held");
  const AudioClip* held = source.Clip().get();
  ASSERT_NE(held, nullptr);
  ASSERT_NE(audio.ClipByName(engine.GetResources(), "Idle"), nullptr);

  EXPECT_TRUE(engine.UnloadUnusedAssets().IsDone());
  EXPECT_EQ(audio.ReleaseUnusedClips(), 0u) << "the idle clip went with the first call";
  EXPECT_EQ(audio.ClipByName(engine.GetResources(), "Held").get(), held) << "a source holds it: kept";
  const auto again = audio.ClipByName(engine.GetResources(), "Idle");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Name(), "Idle");
}

}  // namespace
}  // namespace engine::testing

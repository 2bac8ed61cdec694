// Checks every clip the build renders from content/audio: the format, the length, the
// loudness and the peak of each, that loops join without a click, and that the pieces
// meant to play in step have equal lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"

namespace {

// The test clips are decoded to this rate and metered at it. LoadAudioClip converts other rates,
// so a decoded clip can't show what rate its file has; the header test reads that from the raw
// bytes.
constexpr int RATE = 48000;

// Both ends of each range are allowed. The name serves as file stem and as test name, so it must
// be unique and hold only letters, digits and underscores.
struct ClipSpec {
  const char* name;
  bool loop;
  double minSeconds, maxSeconds;
  double minLufs, maxLufs;
};

// Test lists show the clip, not the bytes of the record.
void PrintTo(const ClipSpec& spec, std::ostream* out) { *out << spec.name; }

// One LU either side of -18, shared by the music that plays on its own at full level; entries with
// other levels spell out their numbers.
constexpr double MUSIC_LOW = -19.0, MUSIC_HIGH = -17.0;

// Music at about -18 LUFS; beds under other music, the mirror layers (meant to be
// summed) and the effects at the levels they were balanced to.
const ClipSpec CLIPS[] = {
    {"Music_MainMenu", true, 40, 90, MUSIC_LOW, MUSIC_HIGH},
    {"Music_Act_0_Prologue", true, 40, 90, MUSIC_LOW, MUSIC_HIGH},
    {"Music_Act_1_Bedroom", true, 40, 90, MUSIC_LOW, MUSIC_HIGH},
    {"Music_Act_2_House", true, 40, 90, MUSIC_LOW, MUSIC_HIGH},
    {"Music_Act_2_HouseLayer", true, 20, 90, -29.5, -26.5},
    {"Music_Act_3_Mirror", true, 20, 90, -25.5, -22.5},
    {"Music_Act_3_MirrorLayer1", true, 20, 90, -22, -20},
    {"Music_Act_3_MirrorLayer2", true, 20, 90, -22, -20},
    {"Music_Act_3_MirrorLayer3", true, 20, 90, -22, -20},
    {"Music_Act_3_MirrorLayer4", true, 20, 90, -22, -20},
    {"Music_Act_3_MirrorLayer5", true, 20, 90, -22, -20},
    {"Music_Act_3_Door", true, 40, 90, MUSIC_LOW, MUSIC_HIGH},
    {"Music_Act_4_Ending", true, 40, 90, MUSIC_LOW, MUSIC_HIGH},
    {"Music_Credits", true, 40, 90, -20, -18},
    {"Ambient_FridgeHum", true, 4, 30, -17.5, -14.5},
    {"Ambient_Clock", true, 4, 30, -23, -19.5},
    {"Ambient_Rain", true, 4, 30, -17.5, -14.5},
    {"Sound_DoorKnock", false, 0.7, 3, -18.5, -15.5},
    {"Sound_DoorClose", false, 0.5, 3, -20.5, -17.5},
    {"Sound_DoorCreak", false, 1.2, 4, -21.5, -18.5},
    {"Sound_Drum", false, 0.6, 4, -25.5, -22.5},
    {"Sound_MirrorShatter", false, 2, 6, -16.5, -13.5},
    {"Sound_ManInMirror", false, 2, 8, -19.5, -16.5},
    {"Sound_ManipulationTalk", false, 2, 8, -22.5, -19.5},
    {"Voice_Beast_Addiction", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Anxiety", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Burden", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Decay", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Guilt", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Hopelessness", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Manipulative", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Memory", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Neuroticism", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Panic", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Paranoia", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Reclusion", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Regret", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Resignation", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_SelfDenial", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_SelfLoathing", false, 0.5, 5, -21.5, -18.5},
    {"Voice_Beast_Suppression", false, 0.5, 5, -21.5, -18.5},
    {"UI_Click", false, 0.03, 0.8, -26, -22},
    {"UI_HoverIn", false, 0.03, 1.5, -30, -26},
    {"UI_HoverOut", false, 0.03, 1.5, -32, -28},
    {"UI_FingerDown", false, 0.03, 0.8, -27, -23},
    {"UI_FingerUp", false, 0.03, 0.8, -29, -25},
};

std::filesystem::path ClipFile(const std::string& name) {
  return std::filesystem::path(LUMENHOLD_GENERATED_DIR) / "audio" / (name + ".wav");
}

/// Decoded once for all tests.
const engine::AudioClip& Load(const std::string& name) {
  // The map keeps a share of each clip until the program ends, so references handed out stay valid
  // across tests. A failed load leaves an empty entry, and the next call for that name tries again
  // and throws again.
  static std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
  auto& clip = clips[name];
  if (!clip) clip = engine::LoadAudioClip(ClipFile(name), name, RATE);
  if (!clip) throw std::runtime_error("cannot load " + name);
  return *clip;
}

// Data is interleaved left and right, hence two floats a frame: 48000 frames give a span of 96000.
// The span only borrows, so the clip must outlive it.
std::span<const float> Samples(const engine::AudioClip& clip) {
  return {clip.Data(), static_cast<std::size_t>(clip.Frames() * 2)};
}

// The fixture holds no state because googletest builds a new one for each test; decoded clips are
// shared through Load instead.
class SoundSetTest : public ::testing::TestWithParam<ClipSpec> {};

// Reads the raw bytes, since the decoder would hide a wrong rate or channel count. The fixed
// offsets hold only when the fmt chunk comes directly after the WAVE tag, which the second
// comparison confirms. Numbers are little-endian: 48000 is 0xBB80, stored as 80 BB 00. A file
// shorter than the header leaves zeros in the array and fails the comparisons.
TEST_P(SoundSetTest, IsStereo16BitAt48kHz) {
  std::ifstream in(ClipFile(GetParam().name), std::ios::binary);
  ASSERT_TRUE(in) << ClipFile(GetParam().name);
  unsigned char header[36] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(std::memcmp(header, "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(header + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(header[20] | header[21] << 8, 1);   // PCM
  EXPECT_EQ(header[22] | header[23] << 8, 2);   // channels
  EXPECT_EQ(header[24] | header[25] << 8 | header[26] << 16, RATE);
  EXPECT_EQ(header[34] | header[35] << 8, 16);  // bits
}

TEST_P(SoundSetTest, LengthLoudnessAndPeakAreInRange) {
  const ClipSpec& spec = GetParam();
  const engine::AudioClip& clip = Load(spec.name);
  EXPECT_GE(clip.LengthSeconds(), spec.minSeconds);
  EXPECT_LE(clip.LengthSeconds(), spec.maxSeconds);
  const double lufs = engine::IntegratedLoudness(Samples(clip), 2, RATE);
  EXPECT_GE(lufs, spec.minLufs);
  EXPECT_LE(lufs, spec.maxLufs);
  // The extra 0.01 dB is room for rounding: a peak of -0.995 dBFS passes, -0.98 fails.
  EXPECT_LE(engine::PeakDbfs(Samples(clip)), -1.0 + 0.01) << "no sample above -1 dBFS";
}

// A click is a jump from the last sample to the first that is larger than the signal's own steps
// nearby. The limit is therefore taken from the clip itself, for each channel apart, so loud or
// bright material may step further than quiet material.
TEST_P(SoundSetTest, LoopJoinsItsStartWithoutAClick) {
  const ClipSpec& spec = GetParam();
  if (!spec.loop) GTEST_SKIP() << "plays once";
  const engine::AudioClip& clip = Load(spec.name);
  const float* x = clip.Data();
  const std::size_t frames = clip.Frames();
  constexpr std::size_t NEAR = 48;  // 1 ms on each side of the seam
  for (int side = 0; side < 2; ++side) {
    const auto at = [&](std::size_t frame) { return x[2 * frame + side]; };
    float neighbours = 0;
    // Finds the largest step between adjacent samples in the first 48 and the last 48 frames, 47
    // steps at each end. The clip needs at least 48 frames, or the indices from the end would wrap
    // below zero; the looping clips last seconds.
    for (std::size_t i = 0; i + 1 < NEAR; ++i) {
      neighbours = std::max({neighbours, std::fabs(at(i + 1) - at(i)),
                             std::fabs(at(frames - 1 - i) - at(frames - 2 - i))});
    }
    // With a largest nearby step of 0.01 the seam may jump by about 0.0151, so 0.012 passes and
    // 0.02 fails. If both ends are silent, the limit is still three 16-bit steps.
    const float seam = std::fabs(at(0) - at(frames - 1));
    // A little room for the dither of the 16-bit file.
    EXPECT_LE(seam, neighbours * 1.5f + 3.0f / 32767.0f) << (side == 0 ? "left" : "right");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SoundSetTest, ::testing::ValuesIn(CLIPS),
                         [](const ::testing::TestParamInfo<ClipSpec>& info) { return std::string(info.param.name); });

// Loops of equal length stay aligned however often they repeat. A difference of a single frame
// would add up by one frame on every pass.
TEST(SoundSetTogether, EndingAndCreditsPlayInStep) {
  EXPECT_EQ(Load("Music_Act_4_Ending").Frames(), Load("Music_Credits").Frames());
}

TEST(SoundSetTogether, MirrorLayersAreOnePieceThatBuilds) {
  std::vector<const engine::AudioClip*> layers;
  for (int i = 1; i <= 5; ++i) layers.push_back(&Load("Music_Act_3_MirrorLayer" + std::to_string(i)));
  // This must stop the test before the sums below, which index every layer by the length of the
  // first.
  for (const engine::AudioClip* layer : layers) ASSERT_EQ(layer->Frames(), layers[0]->Frames());
  const std::size_t samples = layers[0]->Frames() * 2;
  std::vector<float> base(samples, 0.0f), all(samples, 0.0f);
  for (std::size_t i = 0; i < samples; ++i) {
    // Adds the samples at full level, as a mixer would with every layer at volume 1. The sums are
    // floats and may pass 1.0 without being cut off, so the peak check can see an overshoot.
    base[i] = layers[0]->Data()[i] + layers[1]->Data()[i];
    for (const engine::AudioClip* layer : layers) all[i] += layer->Data()[i];
  }
  // The first two are the room as Jonas enters; all five are the room closing in.
  const double baseLufs = engine::IntegratedLoudness(base, 2, RATE);
  const double allLufs = engine::IntegratedLoudness(all, 2, RATE);
  EXPECT_NEAR(baseLufs, -18.0, 1.5);
  // The step is measured against the actual base: if the first two layers sum to -18.5 LUFS, all
  // five must reach at least -16.5.
  EXPECT_GE(allLufs - baseLufs, 2.0);
  // The single-clip limit of -1 dBFS can't ensure this, because five such peaks falling together
  // would sum to more than four times full scale.
  EXPECT_LE(engine::PeakDbfs(all), 0.0) << "all five layers together must not clip";
}

}  // namespace

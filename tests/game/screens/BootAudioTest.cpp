// What a player hears from the start: the recorded mix of a boot, measured.
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "tests/game/screens/GameRun.h"

namespace {

class BootAudioTest : public GameRun {
 protected:
  static constexpr double CLICK_SECONDS = 7.0;

  /// Boots with these levels in the user settings, clicks the menu's Settings button at
  /// `CLICK_SECONDS` (hover, press and click sounds) and returns the recording.
  std::shared_ptr<const engine::AudioClip> RecordBoot(int musicLevel, int soundLevel) {
    WriteBytes(data / "Settings.json", "\xEF\xBB\xBF{\"MusicLevel\":" + std::to_string(musicLevel) +
                                           ",\"SoundLevel\":" + std::to_string(soundLevel) +
                                           ",\"CurrentLanguage\":\"English\"}");
    recording = data / "boot.wav";
    Start();
    RunSeconds(CLICK_SECONDS);
    Click("Button_MainMenu_Settings");
    RunSeconds(1.0);
    Stop();
    return engine::LoadAudioClip(recording, "boot", 48000);
  }

  /// The root mean square of both channels between two moments, in dBFS (-inf for silence).
  static double Level(const engine::AudioClip& clip, double from, double to) {
    const auto first = static_cast<std::uint64_t>(from * clip.SampleRate());
    const auto last = std::min(clip.Frames(), static_cast<std::uint64_t>(to * clip.SampleRate()));
    double sum = 0.0;
    for (std::uint64_t frame = first; frame < last; ++frame) {
      for (int channel = 0; channel < 2; ++channel) {
        const double sample = clip.Data()[2 * frame + static_cast<std::uint64_t>(channel)];
        sum += sample * sample;
      }
    }
    const double mean = last > first ? sum / (2.0 * static_cast<double>(last - first)) : 0.0;
    return mean > 0.0 ? 10.0 * std::log10(mean) : -INFINITY;
  }

  static constexpr double SILENT_DBFS = -90.0;
  static constexpr double HEARD_DBFS = -45.0;
};

TEST_F(BootAudioTest, TheStartSoundBeginsAfterItsDelayAndGoesOnAsTheMenuTheme) {
  const auto clip = RecordBoot(8, 8);
  ASSERT_NE(clip, nullptr);
  EXPECT_LT(Level(*clip, 0.0, 0.15), SILENT_DBFS) << "the start sound waits 0.2 s";
  EXPECT_GT(Level(*clip, 0.5, 3.0), HEARD_DBFS) << "the start sound under the marks";
  EXPECT_GT(Level(*clip, 3.5, 6.0), HEARD_DBFS) << "on through the loading screen";
  EXPECT_GT(Level(*clip, 6.5, CLICK_SECONDS), HEARD_DBFS) << "the theme in the menu";
}

TEST_F(BootAudioTest, WithTheMusicLevelAtZeroTheThemeIsSilentAndTheButtonsAreHeard) {
  const auto clip = RecordBoot(0, 8);
  ASSERT_NE(clip, nullptr);
  EXPECT_LT(Level(*clip, 0.0, CLICK_SECONDS), SILENT_DBFS);
  EXPECT_GT(Level(*clip, CLICK_SECONDS, CLICK_SECONDS + 0.5), HEARD_DBFS);
}

TEST_F(BootAudioTest, WithTheSoundLevelAtZeroNothingIsHeard) {
  const auto clip = RecordBoot(8, 0);
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->LengthSeconds(), CLICK_SECONDS + 0.5);
  EXPECT_LT(Level(*clip, 0.0, clip->LengthSeconds()), SILENT_DBFS) << "the theme and the buttons' sounds alike";
}

}  // namespace

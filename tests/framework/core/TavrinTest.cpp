/*
 * Runs the framework's static root inside a test engine and checks its start order, logging, user
 * files, levels, events and quit request. The tests move the engine on by whole frames, then look
 * at what that left in the data folder, the captured log, the audio buses or the event handlers.
 * Boot goes through the Preload scene, while CreateRoot adds a bare root where an empty settings
 * object is needed. Levels, settings and events are static members, so a test sets the values it
 * relies on and unsubscribes the handlers it adds.
 */
#include "framework/core/Tavrin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/core/FrameworkFixture.h"
#include "framework/core/TavrinScheduler.h"
#include "framework/core/TavrinStatistics.h"
#include "framework/core/TavrinUserSettings.h"

namespace {

const std::string BOM = "\xEF\xBB\xBF";
// The record holds 10 although a level in use stops at 8: the file keeps the raw default and the
// clamp comes when it is applied.
const std::string DEFAULT_USER_SETTINGS = BOM + R"({"MusicLevel":10,"SoundLevel":10,"CurrentLanguage":"English"})";

std::size_t IndexOfLine(const std::vector<std::string>& lines, std::string_view text) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(text) != std::string::npos) return i;
  }
  // A missing line gives the line count, one past the last index. A chain of strict comparisons
  // that ends below the count therefore also proves that each line in it was found.
  return lines.size();
}

class TavrinTest : public FrameworkTest {
 protected:
  void Boot() {
    // ASSERT macros return without a value, so this helper has to be void. A failure here leaves
    // Boot, not the test that called it.
    ASSERT_NE(engine.Scenes().LoadScene("Preload"), nullptr);
    RunFrames(2);
  }
  // A root made in the test's scene starts a new run: an empty settings object.
  void CreateRoot() { engine.CreateGameObject("Tavrin").AddComponent<Tavrin>(); }
};

TEST_F(TavrinTest, AFreshDataFolderBootsAndWritesTheUserFiles) {
  Tavrin::OverrideConsoleLogLevel(LogLevels::Development);
  // Capturing has to begin before Boot, because the Awake and Start lines are printed while the
  // scene comes up.
  testing::internal::CaptureStdout();
  Boot();
  const std::string console = testing::internal::GetCapturedStdout();

  ASSERT_NE(Tavrin::Instance(), nullptr);
  EXPECT_EQ(ReadBytes(data / "Settings.json"), DEFAULT_USER_SETTINGS);
  // The first userdata.json is a byte-for-byte copy of the text shipped in the content folder.
  EXPECT_EQ(ReadBytes(data / "userdata.json"), ReadBytes(std::filesystem::path(LUMENHOLD_CONTENT_DIR) / "text/userdata.txt"));
  EXPECT_EQ(UserData::Version(), "1.0.0");
  EXPECT_EQ(Tavrin::MusicLevel(), 8);
  EXPECT_EQ(Tavrin::SoundLevel(), 8);

  const std::size_t awake = IndexOfLine(log.Lines(), "][Development]: Tavrin: Awake!");
  const std::size_t start = IndexOfLine(log.Lines(), "][Development]: Tavrin: Start!");
  // Scheduler before root Awake, Awake before Start, Start before the end: with IndexOfLine's
  // fallback the three checks also show that no line is missing.
  EXPECT_LT(IndexOfLine(log.Lines(), "TavrinScheduler: Awake!"), awake);
  EXPECT_LT(awake, start);
  EXPECT_LT(start, log.Lines().size());
  EXPECT_THAT(console, testing::ContainsRegex("\\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\]\\[Development\\]: Tavrin: Awake!"));
  EXPECT_LT(console.find("Tavrin: Awake!"), console.find("Tavrin: Start!"));

  // The configured file threshold is Information, and the log file lives in the data folder.
  TavrinLogger::LogInformation("kept in the file");
  TavrinLogger::LogDebug("too verbose for the file");
  const std::string logFile = ReadBytes(data / "lumenhold.log");
  EXPECT_THAT(logFile, testing::HasSubstr("][Information]: kept in the file\n"));
  EXPECT_THAT(logFile, testing::Not(testing::HasSubstr("too verbose")));
  // Development lines reach the console and the captured log, but lie below the file's Information
  // threshold.
  EXPECT_THAT(logFile, testing::Not(testing::HasSubstr("Tavrin: Awake!")));

  ASSERT_NE(TavrinStatistics::Instance(), nullptr);
  const float played = TavrinStatistics::Instance()->TotalPlayedSeconds();
  RunFrames(64);
  // 64 frames add exactly one second, so each frame counts 1/64 s. Comparing with the time read
  // just before leaves out what the boot frames added.
  EXPECT_FLOAT_EQ(TavrinStatistics::Instance()->TotalPlayedSeconds(), played + 1.0f);
  // A second Initialize only reports that the statistics exist already.
  TavrinStatistics::Initialize();
  EXPECT_TRUE(log.Contains("TavrinStatistics already initialized!"));
  // The console level is static and outlives this test, so it is set to Warning before the next
  // one runs.
  Tavrin::OverrideConsoleLogLevel(LogLevels::Warning);
}

TEST_F(TavrinTest, TheRootSurvivesSceneChangesAndADuplicateIsDestroyed) {
  Boot();
  Tavrin* root = Tavrin::Instance();
  // The root and the scheduler must not belong to the scene that made them, or unloading it would
  // take them along.
  engine.Scenes().UnloadSceneAsync("Preload");
  RunFrames(2);
  EXPECT_EQ(Tavrin::Instance(), root);
  EXPECT_NE(engine.FindObject("Tavrin"), nullptr);
  EXPECT_NE(engine.FindObject("TavrinScheduler"), nullptr);
  engine.CreateGameObject("Tavrin (2)").AddComponent<Tavrin>();
  // The extra object is gone after one frame, and the first root stays the instance.
  RunFrames(1);
  EXPECT_EQ(Tavrin::Instance(), root);
  EXPECT_EQ(engine.FindObject("Tavrin (2)"), nullptr);
}

TEST_F(TavrinTest, EscapeGoingDownRaisesTheEscapeEventOnce) {
  Boot();
  int raised = 0;
  // The handler refers to a local counter, so it must be unsubscribed before the test returns. The
  // event is static and would otherwise keep a dangling reference.
  const engine::EventToken token = Tavrin::OnEscapeButtonPressed.Subscribe([&] { ++raised; });
  engine.GetPlatform().Inject(engine::KeyChanged{engine::Key::Escape, true});
  RunFrames(3);
  engine.GetPlatform().Inject(engine::KeyChanged{engine::Key::Escape, false});
  RunFrames(1);
  Tavrin::OnEscapeButtonPressed.Unsubscribe(token);
  EXPECT_EQ(raised, 1) << "held over three frames, the key went down once";
}

TEST_F(TavrinTest, SoundLevelMutesTheSourcesOnActiveObjectsAndWaitsForOneWhenThereIsNone) {
  Boot();
  // The zero level is written before the source exists; the frames that follow carry it over to
  // the late source.
  Tavrin::SetSoundLevel(0);
  RunFrames(2);
  auto& late = engine.CreateGameObject("Late").AddComponent<engine::AudioSource>();
  late.SetVolume(0.3f);
  RunFrames(1);
  EXPECT_TRUE(late.IsMuted()) << "the level written while nothing played is applied to the first source";

  engine::GameObject& hidden = engine.CreateGameObject("Hidden");
  auto& inactive = hidden.AddComponent<engine::AudioSource>();
  // Both sources are active here, so both get muted. Hiding one before level 5 is written shows
  // the difference: the active source is unmuted, the hidden one keeps its mute.
  Tavrin::SetSoundLevel(0);
  hidden.SetActive(false);
  Tavrin::SetSoundLevel(5);
  EXPECT_FALSE(late.IsMuted());
  EXPECT_FLOAT_EQ(late.Volume(), 0.3f) << "off phones the volume is left alone";
  EXPECT_TRUE(inactive.IsMuted()) << "sources on inactive objects are not touched";

  // Even with Android's lower maximum of 0.6, the source's own volume stays at 0.3 when the level
  // changes.
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  Tavrin::SetSoundLevel(4);
  EXPECT_FLOAT_EQ(late.Volume(), 0.3f) << "on phones too a level write only mutes and unmutes";
}

TEST_F(TavrinTest, TheBusesFollowTheLevelsSoSourcesMadeLaterAreSilentToo) {
  Boot();
  engine::AudioSystem& audio = engine.GetAudio();
  Tavrin::SetMusicLevel(4);
  Tavrin::SetSoundLevel(8);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Music), 4.0f / Tavrin::Settings()->MaximumMusicLevel);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Sounds), 1.0f);

  // Sound level 0 silences both buses. Raising the music level to 8 meanwhile changes nothing
  // audible, but the value is kept and takes effect once the sound level is above 0.
  Tavrin::SetSoundLevel(0);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Music), 0.0f) << "no sound at all means no music either";
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Sounds), 0.0f);
  Tavrin::SetMusicLevel(8);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Music), 0.0f);

  Tavrin::SetSoundLevel(1);
  // Music level 8 divided by the configured maximum exceeds 1, and the bus gain stops at 1.
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Music), 1.0f) << "a fraction above 1 plays at full gain";
  Tavrin::SetMusicLevel(0);
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Music), 0.0f);
  // The sound bus is at full gain for level 1 just as it was for level 8, and music level 0 does
  // not touch it.
  EXPECT_FLOAT_EQ(audio.BusGain(engine::AudioBus::Sounds), 1.0f);
}

class BrokenUserFiles : public TavrinTest, public testing::WithParamInterface<std::string> {};

TEST_P(BrokenUserFiles, NeverStopTheBoot) {
  WriteBytes(data / "Settings.json", GetParam());
  // Two names that differ only in case: separate files on most Linux file systems, one and the
  // same where case is ignored. Equal contents keep the expectations valid in both situations.
  WriteBytes(data / "settings.json", GetParam());
  WriteBytes(data / "userdata.json", GetParam());
  Boot();
  EXPECT_TRUE(log.Contains("Tavrin: Start!"));
  EXPECT_EQ(ReadBytes(data / "Settings.json.bad"), GetParam());
  EXPECT_EQ(ReadBytes(data / "userdata.json.bad"), GetParam());
  EXPECT_EQ(ReadBytes(data / "Settings.json"), DEFAULT_USER_SETTINGS);
  EXPECT_EQ(UserData::Version(), "1.0.0");
  // The root's own "settings.json" is read only on request.
  Tavrin::LoadSettings();
  EXPECT_EQ(ReadBytes(data / "settings.json.bad"), GetParam());
  // Unlike Settings.json, this file has no byte-order mark and holds 8 where the other holds 10.
  EXPECT_EQ(ReadBytes(data / "settings.json"), R"({"MusicLevel":8,"SoundLevel":8,"CurrentLanguage":"English"})");
}

// An empty file, JSON cut off inside a name, and binary data. The last needs its length of 17
// given, since a plain C string would end at the first zero byte.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenUserFiles,
                         testing::Values(std::string(), std::string(R"({"MusicLevel":10,"SoundLe)"),
                                         std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff", 17)));

TEST_F(TavrinTest, AMissingConfigurationIsReportedAndQuits) {
  TempFolder emptyContent;
  // A second engine with an empty content folder, so the root finds no configuration. It shares
  // the data folder with the fixture's engine and is shut down by the test itself.
  engine::Engine bare(engine::EngineConfig{data.Path(), {emptyContent.Path()}},
                      std::make_unique<engine::HeadlessPlatform>());
  testing::internal::CaptureStderr();
  bare.CreateGameObject("Tavrin").AddComponent<Tavrin>();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(bare.IsQuitRequested());
  EXPECT_EQ(Tavrin::Settings(), nullptr);
  EXPECT_THAT(err, testing::HasSubstr("[Error]: TavrinSettings haven't been set yet, please make sure you have "
                                      "configured Tavrin environment!"));
  bare.Shutdown();
}

TEST_F(TavrinTest, LevelsClampToEightAndRaiseOnEveryWrite) {
  std::vector<int> music;
  std::vector<int> sound;
  const auto musicToken = Tavrin::OnMusicSettingChanged.Subscribe([&](int level) { music.push_back(level); });
  const auto soundToken = Tavrin::OnSoundSettingChanged.Subscribe([&](int level) { sound.push_back(level); });
  // 12 becomes 8 and -3 becomes 0 before the handlers run, so they receive clamped values. Writing
  // 5 twice raises the event twice: there is no check for an unchanged level.
  Tavrin::SetMusicLevel(12);
  Tavrin::SetSoundLevel(-3);
  Tavrin::SetSoundLevel(5);
  Tavrin::SetSoundLevel(5);
  Tavrin::OnMusicSettingChanged.Unsubscribe(musicToken);
  Tavrin::OnSoundSettingChanged.Unsubscribe(soundToken);
  EXPECT_EQ(Tavrin::MusicLevel(), 8);
  EXPECT_EQ(music, std::vector<int>{8});
  EXPECT_EQ(sound, (std::vector<int>{0, 5, 5}));
  // The fraction is of the configured maximum, 1 in a new asset, and is not clamped.
  EXPECT_FLOAT_EQ(Tavrin::MusicLevel01(), 8.0f);
  EXPECT_FLOAT_EQ(Tavrin::SoundLevel01(), 5.0f);
}

TEST_F(TavrinTest, SettingsJsonIsCompactWithoutAByteOrderMark) {
  CreateRoot();
  Tavrin::SetMusicLevel(8);
  Tavrin::SetSoundLevel(1);
  ASSERT_TRUE(Tavrin::SaveSettings());
  EXPECT_EQ(ReadBytes(data / "settings.json"), R"({"MusicLevel":8,"SoundLevel":1,"CurrentLanguage":"English"})");

  // The handler's member appears in the saved text, so the event must be raised before the
  // settings are turned into JSON.
  const auto token = Tavrin::BeforeSettingsSaved.Subscribe([] { Tavrin::UserSettings()->Add("Vibration", true); });
  Tavrin::SetMusicLevel(2);
  ASSERT_TRUE(Tavrin::SaveSettings());
  Tavrin::BeforeSettingsSaved.Unsubscribe(token);
  EXPECT_EQ(ReadBytes(data / "settings.json"),
            R"({"MusicLevel":2,"SoundLevel":1,"CurrentLanguage":"English","Vibration":true})");
}

TEST_F(TavrinTest, LoadSettingsAppliesTheFileOrWritesTheDefaults) {
  CreateRoot();
  TavrinSettings settings;
  settings.DefaultMusicLevel = 3;
  settings.DefaultSoundLevel = 4;
  Tavrin::SetSettings(settings);
  int loaded = 0;
  const auto token = Tavrin::OnSettingsLoaded.Subscribe([&] { ++loaded; });
  // No file exists yet: the configured defaults 3 and 4 are written out, and this counts as the
  // first of the two loads.
  Tavrin::LoadSettings();
  EXPECT_EQ(ReadBytes(data / "settings.json"), R"({"MusicLevel":3,"SoundLevel":4,"CurrentLanguage":"English"})");

  // Also with the byte-order mark that "Settings.json" carries on a file system ignoring case.
  WriteBytes(data / "settings.json", BOM + R"({"MusicLevel":6.9,"CurrentLanguage":"French","Extra":[1]})");
  log.Clear();
  Tavrin::LoadSettings();
  Tavrin::OnSettingsLoaded.Unsubscribe(token);
  EXPECT_EQ(loaded, 2);
  // 6.9 is cut to 6. The absent sound level becomes 0, not the configured default 4, and is
  // reported once.
  EXPECT_EQ(Tavrin::MusicLevel(), 6);
  EXPECT_EQ(Tavrin::SoundLevel(), 0);
  EXPECT_EQ(TavrinCurrentLanguage::Get(), "French");
  EXPECT_EQ(log.Lines().front(), "SoundLevel == null");
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "SoundLevel == null"), 1)
      << "the only error; the sound level's retry adds its own trace";
  ASSERT_TRUE(Tavrin::SaveSettings());
  // Members keep the order of the loaded file, unknown ones such as Extra included. SoundLevel was
  // absent there, so it is added at the end.
  EXPECT_EQ(ReadBytes(data / "settings.json"),
            R"({"MusicLevel":6,"CurrentLanguage":"French","Extra":[1],"SoundLevel":0})");
}

TEST_F(TavrinTest, MaximumSoundVolumeIsLowerOnPhones) {
  EXPECT_FLOAT_EQ(Tavrin::GetMaximumSoundVolume(), 1.0f);
  GamePlatform::OverrideCurrentPlatform(Platform::Android);
  EXPECT_FLOAT_EQ(Tavrin::GetMaximumSoundVolume(), 0.6f);
}

}  // namespace

/*
 * Covers the user settings record in Settings.json: loading it, applying it to the static levels
 * and language, and writing it back. Each test gets its own temporary data folder and starts from
 * levels 0 and Japanese, values that a load visibly replaces. Load writes defaults when the file
 * is absent, fills in missing members, and puts an unreadable file aside under a .bad name before
 * writing a new one. Encryption is switched on throughout, yet the expected bytes are plain text.
 */
#include "framework/core/TavrinUserSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/LogCapture.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinCurrentLanguage.h"
#include "framework/core/TavrinPaths.h"
#include "framework/core/TempFolder.h"

namespace {

const std::string BOM = "\xEF\xBB\xBF";

class TavrinUserSettingsTest : public testing::Test {
 protected:
  TavrinUserSettingsTest() {
    TavrinPaths::SetPersistentDataPath(data.Path());
    TavrinSettings settings;
    settings.EncryptFiles = true;
    settings.EncryptionKey = "q7Lm2Vx9Rt4Zp8Wc";
    Tavrin::SetSettings(settings);
    // Known values that differ from the defaults, so that a later 8 or English can only come from
    // Load.
    Tavrin::SetMusicLevel(0);
    Tavrin::SetSoundLevel(0);
    TavrinCurrentLanguage::Set("Japanese");
  }
  ~TavrinUserSettingsTest() override {
    // The body runs before the members are destroyed, so the static path and settings are reset
    // while the folder still exists.
    Tavrin::SetSettings(std::nullopt);
    TavrinPaths::SetPersistentDataPath({});
  }

  TempFolder data;
};

TEST_F(TavrinUserSettingsTest, AFirstRunWritesTheDefaultsAndAppliesThemClamped) {
  // Works on a copy and hands it back through SetSettings, which keeps the encryption options of
  // the fixture.
  TavrinSettings settings = *Tavrin::Settings();
  settings.DefaultLanguage = "German";
  Tavrin::SetSettings(settings);
  TavrinUserSettings::Load();
  // Plain even with encryption on.
  EXPECT_EQ(ReadBytes(data / "Settings.json"), BOM + R"({"MusicLevel":10,"SoundLevel":10,"CurrentLanguage":"German"})");
  EXPECT_EQ(Tavrin::MusicLevel(), 8);
  EXPECT_EQ(Tavrin::SoundLevel(), 8);
  EXPECT_EQ(TavrinCurrentLanguage::Get(), "German");
}

TEST_F(TavrinUserSettingsTest, MembersMissingFromTheFileKeepTheirDefaults) {
  WriteBytes(data / "Settings.json", BOM + R"({"SoundLevel":0,"Unknown":[1]})");
  TavrinUserSettings::Load();
  ASSERT_NE(TavrinUserSettings::Instance(), nullptr);
  // An absent level stays at the default 10 in the record and is applied as 8. The 0 present in
  // the file is a real value and is not replaced by a default.
  EXPECT_EQ(TavrinUserSettings::Instance()->MusicLevel, 10);
  EXPECT_EQ(TavrinUserSettings::Instance()->SoundLevel, 0);
  EXPECT_EQ(TavrinUserSettings::Instance()->CurrentLanguage, "English");
  EXPECT_EQ(Tavrin::SoundLevel(), 0);
  EXPECT_EQ(Tavrin::MusicLevel(), 8);
  EXPECT_EQ(TavrinCurrentLanguage::Get(), "English");
}

TEST_F(TavrinUserSettingsTest, AppliesLanguageThenSoundThenMusic) {
  std::vector<std::string> order;
  const auto sound = Tavrin::OnSoundSettingChanged.Subscribe([&](int level) {
    // Reading the language inside the handler proves that it was set before the sound level was
    // raised.
    order.push_back("sound " + std::to_string(level) + " in " + TavrinCurrentLanguage::Get());
  });
  const auto music = Tavrin::OnMusicSettingChanged.Subscribe([&](int level) { order.push_back("music " + std::to_string(level)); });
  // 5.0 is accepted as a whole number, whereas 2.5 makes the file count as broken. The byte-order
  // mark is optional when reading.
  WriteBytes(data / "Settings.json", R"({"MusicLevel":3,"SoundLevel":5.0,"CurrentLanguage":"Russian"})");
  TavrinUserSettings::Load();
  Tavrin::OnSoundSettingChanged.Unsubscribe(sound);
  Tavrin::OnMusicSettingChanged.Unsubscribe(music);
  EXPECT_EQ(order, (std::vector<std::string>{"sound 5 in Russian", "music 3"}));
}

TEST_F(TavrinUserSettingsTest, SaveWritesTheRecordByteExact) {
  TavrinUserSettings::Load();
  TavrinUserSettings::Instance()->SoundLevel = 0;
  TavrinUserSettings::Instance()->CurrentLanguage = "Chinese";
  ASSERT_TRUE(TavrinUserSettings::Save());
  EXPECT_EQ(ReadBytes(data / "Settings.json"), BOM + R"({"MusicLevel":10,"SoundLevel":0,"CurrentLanguage":"Chinese"})");
}

// The fixture is no parameterized one, so the parameter interface is added beside it.
class BrokenSettingsFile : public TavrinUserSettingsTest, public testing::WithParamInterface<std::string> {};

TEST_P(BrokenSettingsFile, IsKeptAsBadAndTheDefaultsTakeItsPlace) {
  WriteBytes(data / "Settings.json", GetParam());
  LogCapture log;
  TavrinUserSettings::Load();
  EXPECT_EQ(ReadBytes(data / "Settings.json.bad"), GetParam());
  EXPECT_EQ(ReadBytes(data / "Settings.json"), BOM + R"({"MusicLevel":10,"SoundLevel":10,"CurrentLanguage":"English"})");
  EXPECT_EQ(Tavrin::SoundLevel(), 8);
  EXPECT_TRUE(log.Contains("Settings.json.bad"));
}

// Valid JSON is refused too when it is no object or a member has the wrong type. The binary text
// gives its length, 12, because it begins with a zero byte.
INSTANTIATE_TEST_SUITE_P(Contents, BrokenSettingsFile,
                         testing::Values(std::string(), BOM, std::string(R"({"MusicLevel":10,"Sou)"),
                                         std::string("\x00\x9f\xff\x13garbage\x80", 12), std::string("null"),
                                         std::string("[10,10]"), std::string(R"({"MusicLevel":"10"})"),
                                         std::string(R"({"MusicLevel":2.5})"),
                                         std::string(R"({"CurrentLanguage":null})")));

}  // namespace

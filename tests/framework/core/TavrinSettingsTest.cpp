/*
 * Checks that settings are read from JSON with defaults and precise errors, and that the starting
 * language is chosen well. One test reads the shipped settings file, so a change to the game's
 * values has to be made here too. Others parse small texts with FromJson, which gives either
 * settings or a message in its error argument. The last tests cover the language names that
 * GetDefaultLanguage compares with the available ones.
 */
#include "framework/core/TavrinSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "framework/core/TavrinSystemLanguage.h"

namespace {

nlohmann::json ShippedAsset() {
  std::ifstream file(std::string(LUMENHOLD_CONTENT_DIR) + "/config/TavrinSettings.json");
  std::stringstream text;
  text << file.rdbuf();
  // The last two arguments make malformed text throw and let the file contain comments. A missing
  // file gives empty text, which throws as well and fails the test.
  return nlohmann::json::parse(text.str(), nullptr, true, true);
}

TEST(TavrinSettings, TheShippedAssetHoldsEveryFieldWithTheGamesValues) {
  const nlohmann::json json = ShippedAsset();
  // FromJson fills absent fields with defaults, so a field dropped from the file could go
  // unnoticed below. The count catches that, and has to change whenever a setting is added or
  // removed.
  EXPECT_EQ(json.size(), 19u);
  std::string error;
  const auto settings = TavrinSettings::FromJson(json, error);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_TRUE(settings->EncryptFiles);
  EXPECT_EQ(settings->EncryptionKey.size(), 16u);
  EXPECT_EQ(settings->DefaultMusicLevel, 8);
  EXPECT_EQ(settings->MaximumMusicLevel, 8);
  EXPECT_EQ(settings->DefaultSoundLevel, 8);
  EXPECT_EQ(settings->MaximumSoundLevel, 8);
  EXPECT_EQ(settings->MinConsoleLogLevel, LogLevels::Warning);
  EXPECT_EQ(settings->MinFileLogLevel, LogLevels::Information);
  EXPECT_EQ(settings->LogFileName, "lumenhold.log");
  EXPECT_EQ(settings->AvailableLanguages,
            (std::vector<std::string>{"English", "German", "French", "Italian", "Spanish", "Portuguese", "Japanese",
                                      "Chinese", "Russian"}));
  EXPECT_EQ(settings->DefaultLanguage, "English");
  // Compared with a default-built object, so the shipped list must stay equal to the framework's
  // own.
  EXPECT_EQ(settings->SaveContainers, TavrinSettings().SaveContainers);
  EXPECT_EQ(settings->InitialScene, TavrinWindows::MainMenu);
  EXPECT_EQ(settings->UIsToPreload, (std::vector<TavrinWindows>{TavrinWindows::Game, TavrinWindows::Credits}));
  // The speech screen is there before the prologue looks it up.
  EXPECT_EQ(settings->ChildUIsToPreload,
            (std::vector<TavrinChildWindows>{TavrinChildWindows::InformationScreen, TavrinChildWindows::Settings,
                                             TavrinChildWindows::Pause, TavrinChildWindows::Speech}));
}

// An empty object is valid and leaves the defaults in place, and these differ from the shipped
// values: the music level is 1 here but 8 in the game's file.
TEST(TavrinSettings, ANewAssetHasTheFrameworkDefaults) {
  std::string error;
  const auto settings = TavrinSettings::FromJson(nlohmann::json::object(), error);
  ASSERT_TRUE(settings.has_value());
  EXPECT_FALSE(settings->EncryptFiles);
  EXPECT_EQ(settings->DefaultMusicLevel, 1);
  EXPECT_EQ(settings->MinConsoleLogLevel, LogLevels::Disabled);
  EXPECT_EQ(settings->DataFiles, (std::vector<std::string>{"settings.json", "userdata.json"}));
  ASSERT_EQ(settings->SaveContainers.size(), 5u);
  EXPECT_EQ(settings->SaveContainers[3], (TavrinSaveContainerInfo{3, "PlayerAutomatic", false, true}));
}

// The cases cover a wrong type, an unknown enum name, a fault inside a list item and a misspelled
// setting, which is refused rather than ignored. The long container name has 26 characters, two
// over the limit.
TEST(TavrinSettings, AWrongFieldIsNamedInTheError) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"EncryptFiles":"yes"})", "'EncryptFiles': expected true or false"},
      {R"({"MinFileLogLevel":"Verbose"})", "'MinFileLogLevel': expected one of Disabled"},
      {R"({"InitialScene":"Menu"})", "'InitialScene': expected one of PreviousWindow"},
      {R"({"SaveContainers":[{"ContainerId":300}]})", "'SaveContainers': expected item 0: ContainerId"},
      {R"({"SaveContainers":[{"ContainerId":1,"ContainerName":"AContainerNameOfTwentyFive","IsGlobalContainer":true,"IsAutomaticallySaved":true}]})",
       "'SaveContainers': expected item 0: ContainerName: a name of 1 to 24 characters"},
      {R"({"AvailableLanguage":["English"]})", "'AvailableLanguage' is no setting"},
      {"[]", "expected an object of settings"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(TavrinSettings::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
    // rfind with start 0 can match only at the beginning, so the message must open with the
    // expected text, while its tail, such as the list of allowed names, is left open.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

// The system's language wins over the configured default only when it is in the available list,
// and the comparison is case-sensitive: "english" falls back to German.
TEST(TavrinSettings, DefaultLanguageIsTheSystemsWhenAvailable) {
  TavrinSettings settings;
  settings.AvailableLanguages = {"English", "German"};
  settings.DefaultLanguage = "German";
  EXPECT_EQ(settings.GetDefaultLanguage("English"), "English");
  EXPECT_EQ(settings.GetDefaultLanguage("Japanese"), "German");
  EXPECT_EQ(settings.GetDefaultLanguage("english"), "German");
  EXPECT_EQ(settings.GetDefaultLanguage("Unknown"), "German");
}

// Only the language part of the code counts. Region, script and encoding after an underscore or a
// hyphen are ignored, and so is letter case, as RU shows. Codes outside the nine languages, and
// the empty one, give "Unknown".
TEST(TavrinSystemLanguage, NamesTheNineLanguagesOfLocaleCodes) {
  const std::pair<const char*, const char*> cases[] = {
      {"en", "English"},    {"en_US", "English"},   {"de-AT", "German"},   {"fr", "French"},
      {"it_IT.UTF-8", "Italian"}, {"es", "Spanish"}, {"pt_BR", "Portuguese"}, {"ja", "Japanese"},
      {"zh-Hans", "Chinese"}, {"RU", "Russian"},   {"nl", "Unknown"},      {"", "Unknown"},
  };
  for (const auto& [locale, name] : cases) EXPECT_EQ(TavrinSystemLanguage::NameOfLocale(locale), name) << locale;
}

TEST(TavrinSystemLanguage, ReadsTheSystemsPreferredLanguage) {
  const char* previous = std::getenv("LANG");
  // Copied before the first setenv, because that call may invalidate the pointer getenv returned.
  const std::string saved = previous != nullptr ? previous : "";
  setenv("LANG", "de_DE.UTF-8", 1);
  // LANGUAGE can take precedence over LANG when preferred languages are looked up, so it is
  // removed to let LANG decide.
  unsetenv("LANGUAGE");
  EXPECT_EQ(TavrinSystemLanguage::Name(), "German");
  setenv("LANG", saved.c_str(), 1);
}

}  // namespace

/*
 * Checks how the localization manager loads translation files and looks texts up: current language
 * first, then the default language English, then the key itself. Each test writes or removes files
 * in the fixture's own folder, changes the language and reads texts and log lines. The manager's
 * state is static and shared by all tests, which is why the fixture resets it before and after
 * each one. Files are read at a language change, so a file has to be in place before
 * SetCurrentLanguage is called.
 */
#include "framework/ui/TavrinLocalizationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/core/TavrinCurrentLanguage.h"
#include "framework/core/TavrinUserSettings.h"
#include "framework/ui/LocalizationFixture.h"

namespace {

using M = TavrinLocalizationManager;

class TavrinLocalizationManagerTest : public LocalizationTest {
 protected:
  TavrinLocalizationManagerTest() {
    WriteTranslations("English", R"({"Game_Title": "Lumenhold", "Only_In_English": "English only", "Game_Back": "Back"})");
    // The German file begins with the three bytes of a UTF-8 byte order mark, so the tests that
    // read German texts also show that the mark does not upset the parser.
    WriteTranslations("German", "\xEF\xBB\xBF" R"({"Game_Title": "Lumenhold auf Deutsch", "Nur_Deutsch": "nur hier"})");
  }

  // Counts the attempts to load a language by their log line. The line is written even if the file
  // turns out to be missing, so it does not prove that a table was read.
  std::size_t LoadLines(const std::string& language) const {
    const std::string line = "TavrinLocalizationManager: LoadLocalization: " + language + "! Active Localizers: ";
    return static_cast<std::size_t>(std::count_if(log.Lines().begin(), log.Lines().end(),
                                                  [&](const std::string& l) { return l.find(line) != std::string::npos; }));
  }
};

TEST_F(TavrinLocalizationManagerTest, LooksUpTheCurrentThenTheDefaultLanguageThenTheKeyItself) {
  M::SetCurrentLanguage("German");
  EXPECT_EQ(M::Get("Game_Title"), "Lumenhold auf Deutsch");
  EXPECT_EQ(M::Get("Only_In_English"), "English only");
  EXPECT_EQ(M::Get("Nowhere_At_All"), "Nowhere_At_All");

  std::string content = "untouched";
  EXPECT_TRUE(M::TryGet("Nur_Deutsch", content));
  EXPECT_EQ(content, "nur hier");
  EXPECT_FALSE(M::TryGet("Nowhere_At_All", content));
  // A failed TryGet leaves the output as it was, so it still holds the text of the previous call.
  EXPECT_EQ(content, "nur hier");

  // Only the default language's table counts for Exists.
  EXPECT_TRUE(M::Exists("Only_In_English"));
  EXPECT_FALSE(M::Exists("Nur_Deutsch"));
}

TEST_F(TavrinLocalizationManagerTest, KeysAreFoundWhateverTheirCase) {
  M::SetCurrentLanguage("German");
  EXPECT_EQ(M::Get("game_title"), "Lumenhold auf Deutsch");
  EXPECT_EQ(M::Get("GAME_TITLE"), "Lumenhold auf Deutsch");
  EXPECT_EQ(M::Get("only_in_english"), "English only");
  EXPECT_TRUE(M::Exists("game_BACK"));
  // One letter more is another key: ignoring case does not extend to matching the start of a key.
  EXPECT_EQ(M::Get("Game_Titles"), "Game_Titles");
}

TEST_F(TavrinLocalizationManagerTest, TheDefaultTableIsReadOnceAndCopiedForTheDefaultLanguage) {
  M::SetCurrentLanguage("German");
  // Changing to German also loads the default table, which is what the lookup falls back to.
  EXPECT_EQ(LoadLines("English"), 1u);
  EXPECT_EQ(LoadLines("German"), 1u);

  // Switching back to the default language reads no file: not even a removed one.
  std::filesystem::remove(content / "text/Localization/Localize_English.json");
  log.Clear();
  M::SetCurrentLanguage("English");
  EXPECT_EQ(LoadLines("English"), 0u);
  EXPECT_TRUE(log.Contains("][Development]: TavrinLocalizationManager: OnCurrentLanguageChanged!"));
  EXPECT_EQ(M::Get("Game_Title"), "Lumenhold");

  // The same name again does nothing at all; another case is another name.
  log.Clear();
  M::SetCurrentLanguage("English");
  EXPECT_TRUE(log.Lines().empty());
  M::SetCurrentLanguage("english");
  // The default language is recognised by its exact name, so "english" is loaded as a language of
  // its own instead of taking the copy.
  EXPECT_EQ(LoadLines("english"), 1u);
}

TEST_F(TavrinLocalizationManagerTest, AMissingLanguageFileFallsBackToTheDefaultLanguage) {
  M::SetCurrentLanguage("Klingon");
  EXPECT_TRUE(log.Contains("][Error]: TavrinLocalizationManager: LoadLocalization: File not found; Klingon!"));
  EXPECT_EQ(M::Get("Game_Title"), "Lumenhold");
  // The requested name is kept although its file is missing, and only the texts come from the
  // default language.
  EXPECT_EQ(M::CurrentLanguage(), "Klingon");
}

TEST_F(TavrinLocalizationManagerTest, AMissingDefaultFileIsTriedAgainAtTheNextChange) {
  std::filesystem::remove(content / "text/Localization/Localize_English.json");
  M::SetCurrentLanguage("German");
  EXPECT_TRUE(log.Contains("File not found; English!"));
  EXPECT_EQ(M::Get("Game_Back"), "Game_Back");

  WriteTranslations("English", R"({"Game_Back": "Back"})");
  // French has no file either, but the change is enough to make the manager try the default file
  // again, which now exists.
  M::SetCurrentLanguage("French");
  EXPECT_EQ(M::Get("Game_Back"), "Back");
}

TEST_F(TavrinLocalizationManagerTest, BrokenTranslationFilesAreReportedAndWhatIsSoundIsKept) {
  WriteTranslations("Russian", R"(["not", "an", "object"])");
  M::SetCurrentLanguage("Russian");
  EXPECT_TRUE(log.Contains("][Error]: TavrinLocalizationManager: LoadLocalization: Russian is no JSON object of texts: "
                           "its content is no object!"));

  // The object is cut off after its first pair. Nothing of a file that does not parse is used, not
  // even that complete pair, so the title below comes from English.
  WriteTranslations("French", R"({"Game_Title": "Lumenhold en français",)");
  M::SetCurrentLanguage("French");
  EXPECT_TRUE(log.Contains("TavrinLocalizationManager: LoadLocalization: French is no JSON object of texts: "));
  EXPECT_EQ(M::Get("Game_Title"), "Lumenhold");

  // This file parses, so its entries are judged one by one: the number is skipped and falls back
  // to the English "Back", and the second spelling of the title is dropped.
  WriteTranslations("Italian", R"({"Game_Title": "Lumenhold in italiano", "Game_Back": 3, "GAME_TITLE": "doppio"})");
  M::SetCurrentLanguage("Italian");
  EXPECT_TRUE(log.Contains("LoadLocalization: Italian: 'Game_Back' is no text, it is skipped!"));
  EXPECT_TRUE(log.Contains("is there twice (case not counted), the first is kept!"));
  EXPECT_EQ(M::Get("Game_Back"), "Back");
  // Of two spellings of one key, the first in the file stays.
  EXPECT_EQ(M::Get("game_title"), "Lumenhold in italiano");
}

TEST_F(TavrinLocalizationManagerTest, TheFrameworkCoresLanguageIsTheManagers) {
  TavrinUserSettings::Load();
  // Setting the language through the framework core has to reach the manager, the stored user
  // settings and the fonts, and the checks below cover each of them.
  TavrinCurrentLanguage::Set("German");
  EXPECT_EQ(M::CurrentLanguage(), "German");
  EXPECT_EQ(TavrinCurrentLanguage::Get(), "German");
  EXPECT_EQ(M::Get("Game_Title"), "Lumenhold auf Deutsch");
  ASSERT_NE(TavrinUserSettings::Instance(), nullptr);
  EXPECT_EQ(TavrinUserSettings::Instance()->CurrentLanguage, "German");
  // The labels' fonts draw the language's own character forms.
  EXPECT_EQ(engine.GetUi().Fonts().Language(), "German");
}

TEST_F(TavrinLocalizationManagerTest, WithoutTheSchedulerObjectNothingIsReadAndThatIsSaid) {
  engine.DestroyImmediate(*engine.FindObject("TavrinScheduler"));
  M::SetCurrentLanguage("German");
  EXPECT_TRUE(log.Contains("][Error]: TavrinLocalizationManager: LoadLocalization: there is no scheduler object"));
  // The default table could not be read either, so the lookup ends at the key.
  EXPECT_EQ(M::Get("Game_Title"), "Game_Title");
}

}  // namespace

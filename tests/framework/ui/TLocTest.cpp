/*
 * Checks the generated text accessors against the key list they are made from, then the lookup and
 * formatting of TLoc::Get. The accessor tests read the game's own content, while the formatting
 * test writes a small translation file into the fixture's folder.
 */
#include "framework/ui/TLoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ui/LocalizationFixture.h"

namespace {

// Strips the carriage return that a CRLF file leaves after getline, and skips blank lines, so the
// result holds just the keys in file order.
std::vector<std::string> KeyList() {
  std::istringstream lines(ReadBytes(std::filesystem::path(LUMENHOLD_CONTENT_DIR) / "text/Localization/Keys.txt"));
  std::vector<std::string> keys;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) keys.push_back(line);
  }
  return keys;
}

TEST(TLoc, HasOneAccessorPerKeyOfTheKeyListInItsOrder) {
  const std::vector<std::string> keys = KeyList();
  ASSERT_EQ(keys.size(), 362u);
  // Stops the test on a difference in size, which keeps the indexing in the loop below within both
  // lists.
  ASSERT_EQ(TLoc::Accessors().size(), keys.size()) << "run tools/tloc/generate_tloc.py";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(TLoc::Accessors()[i].Key, keys[i]) << "at " << i << ": run tools/tloc/generate_tloc.py";
  }
}

class TLocTest : public LocalizationTest {};

TEST_F(TLocTest, EveryAccessorReadsTheTextOfItsOwnKey) {
  // The game's own English texts, in which every key has one.
  engine.GetResources().SetRoots({LUMENHOLD_CONTENT_DIR});
  TavrinLocalizationManager::SetCurrentLanguage("English");
  for (const TLoc::Accessor& accessor : TLoc::Accessors()) {
    std::string text;
    // TryGet fails on a missing key, where Get would return the key itself and hide the gap.
    ASSERT_TRUE(TavrinLocalizationManager::TryGet(accessor.Key, text)) << accessor.Key;
    EXPECT_EQ(accessor.Text(), text) << accessor.Key;
  }
  EXPECT_EQ(TLoc::Game_Title(), TLoc::Get("Game_Title"));
  EXPECT_EQ(TLoc::Get("No_Such_Key"), "No_Such_Key");
}

TEST_F(TLocTest, FillsCompositeFormatsAndShowsABrokenOneAsItIs) {
  WriteTranslations("English", R"({"Counter": "{0}/{1}", "Aligned": "[{0,6:F2}]", "Broken": "{0} of {"})");
  TavrinLocalizationManager::SetCurrentLanguage("English");
  EXPECT_EQ(TLoc::Get("Counter", 3, 16), "3/16");
  // 2.5 becomes "2.50", four characters, padded on the left to the width of 6.
  EXPECT_EQ(TLoc::Get("Aligned", 2.5), "[  2.50]");
  EXPECT_EQ(TLoc::Get("Counter", 3), "{0}/{1}");
  EXPECT_TRUE(log.Contains("][Error]: TLoc: Get: the text of 'Counter' is no valid format for 1 arguments"));
  EXPECT_EQ(TLoc::Get("Broken", 1), "{0} of {");
  // A missing key is its own format.
  EXPECT_EQ(TLoc::Get("Missing_{0}", 7), "Missing_7");
}

}  // namespace

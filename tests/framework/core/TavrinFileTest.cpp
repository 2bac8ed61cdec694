/*
 * Writes and reads files through `TavrinFile` in a temporary folder, plain or enciphered as the
 * static `Tavrin` settings say. The tests look at the raw bytes on disk as well as the text read
 * back, since the two differ by a byte order mark or by the cipher. Failures are followed through
 * to what stays on disk: a file that cannot be deciphered is set aside, while an unusable key or a
 * failed write leaves existing files in place.
 */
#include "framework/core/TavrinFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/core/LogCapture.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TempFolder.h"

namespace {

constexpr const char* KEY = "q7Lm2Vx9Rt4Zp8Wc";
constexpr const char* TEXT = "{\"TotalPlayedSeconds\":12.5}";

class TavrinFileTest : public testing::Test {
 protected:
  // Can be called again within a test to change the key between writing and reading.
  void UseEncryption(bool encrypt, std::string key = KEY) {
    TavrinSettings settings;
    settings.EncryptFiles = encrypt;
    settings.EncryptionKey = std::move(key);
    Tavrin::SetSettings(settings);
  }
  // The settings are static, so they are cleared here to keep a key from reaching the next test.
  void TearDown() override { Tavrin::SetSettings(std::nullopt); }

  TempFolder folder;
};

TEST_F(TavrinFileTest, PlainFilesAreUtf8WithAByteOrderMark) {
  UseEncryption(false);
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "plain.json", TEXT, false));
  EXPECT_EQ(ReadBytes(folder / "plain.json"), std::string("\xEF\xBB\xBF") + TEXT);
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "plain.json", false), TEXT);
  // Written as raw bytes, without the mark, to show that reading accepts a file either way.
  WriteBytes(folder / "nomark.json", TEXT);
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "nomark.json", false), TEXT);
}

TEST_F(TavrinFileTest, EncipheredFilesAreWholeBlocksAndRepeatable) {
  UseEncryption(true);
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "a.hdf", TEXT, false));
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "b.hdf", TEXT, false));
  const std::string bytes = ReadBytes(folder / "a.hdf");
  // The 27 bytes of `TEXT` are padded to 32, two blocks of 16. Equal text under an equal key must
  // also give equal bytes, so nothing random may go into a file.
  EXPECT_EQ(bytes.size() % 16, 0u);
  EXPECT_GT(bytes.size(), std::string(TEXT).size());
  EXPECT_EQ(bytes.find("TotalPlayedSeconds"), std::string::npos);
  EXPECT_EQ(ReadBytes(folder / "b.hdf"), bytes);
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "a.hdf", false), TEXT);
}

TEST_F(TavrinFileTest, ForcedPlainFilesStayReadableWithEncryptionOn) {
  UseEncryption(true);
  // The last argument forces plain text whatever the settings say, and reading has to pass the
  // same value as writing did.
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "Settings.json", TEXT, true));
  EXPECT_EQ(ReadBytes(folder / "Settings.json"), std::string("\xEF\xBB\xBF") + TEXT);
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "Settings.json", true), TEXT);
}

TEST_F(TavrinFileTest, AWrongKeyKeepsTheFileAsBadAndYieldsNothing) {
  UseEncryption(true);
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "_statistics.hdf", TEXT, false));
  const std::string written = ReadBytes(folder / "_statistics.hdf");
  UseEncryption(true, "0000000000000000");
  LogCapture log;
  EXPECT_FALSE(TavrinFile::ReadAllText(folder / "_statistics.hdf", false).has_value());
  EXPECT_TRUE(log.Contains("cannot be deciphered"));
  EXPECT_FALSE(std::filesystem::exists(folder / "_statistics.hdf"));
  // The bytes set aside are unchanged, so the right key could still read them.
  EXPECT_EQ(ReadBytes(folder / "_statistics.hdf.bad"), written);
}

TEST_F(TavrinFileTest, PlainTextWhereCipherTextBelongsIsKeptAsBad) {
  UseEncryption(true);
  // 27 bytes are not a whole number of blocks, so this cannot be cipher text under any key.
  WriteBytes(folder / "_statistics.hdf", TEXT);
  EXPECT_FALSE(TavrinFile::ReadAllText(folder / "_statistics.hdf", false).has_value());
  EXPECT_EQ(ReadBytes(folder / "_statistics.hdf.bad"), TEXT);
}

TEST_F(TavrinFileTest, AnUnusableKeyNeverWritesInTheClear) {
  UseEncryption(true, "short-secret");
  LogCapture log;
  EXPECT_FALSE(TavrinFile::WriteAllText(folder / "save.hdf", TEXT, false));
  EXPECT_FALSE(std::filesystem::exists(folder / "save.hdf"));
  EXPECT_TRUE(log.Contains("the key has 12 characters, it needs 16, 24 or 32"));
  // The log may tell the key's length but must not contain the key itself.
  for (const auto& line : log.Lines()) EXPECT_THAT(line, testing::Not(testing::HasSubstr("short-secret")));
  // The file is not at fault: it stays where it is.
  WriteBytes(folder / "old.hdf", "0123456789abcdef");
  EXPECT_FALSE(TavrinFile::ReadAllText(folder / "old.hdf", false).has_value());
  EXPECT_TRUE(std::filesystem::exists(folder / "old.hdf"));
}

TEST_F(TavrinFileTest, KeyCharactersOutsideAsciiCountAsQuestionMarks) {
  // The accented letter is two bytes in UTF-8 but counts as one character, so the key has 1 + 15 =
  // 16 and is usable; counted in bytes it would have 17. The literal is split because a hex escape
  // would otherwise take in the digits after it.
  UseEncryption(true, "\xC3\xA9" "123456789012345");
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "accent.hdf", TEXT, false));
  UseEncryption(true, "?123456789012345");
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "accent.hdf", false), TEXT);
}

TEST_F(TavrinFileTest, WritingCreatesMissingFoldersAndLeavesNoTemporaryFile) {
  UseEncryption(false);
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "Saved" / "Jonas" / "PlayerManual", TEXT, false));
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "Saved" / "Jonas" / "PlayerManual", false), TEXT);
  EXPECT_FALSE(std::filesystem::exists(folder / "Saved" / "Jonas" / "PlayerManual.tmp"));
}

TEST_F(TavrinFileTest, AFailedWriteLeavesTheOldFileAlone) {
  UseEncryption(false);
  ASSERT_TRUE(TavrinFile::WriteAllText(folder / "keep.json", "old", false));
  // A folder with something in it takes the temporary file's name, so the write fails before the
  // old file is replaced. The inner folder keeps the outer one from being removed as an empty one
  // could be.
  std::filesystem::create_directory(folder / "keep.json.tmp");
  std::filesystem::create_directory(folder / "keep.json.tmp" / "blocker");
  LogCapture log;
  EXPECT_FALSE(TavrinFile::WriteAllText(folder / "keep.json", "new", false));
  EXPECT_TRUE(log.Contains("cannot write"));
  EXPECT_EQ(TavrinFile::ReadAllText(folder / "keep.json", false), "old");
}

}  // namespace

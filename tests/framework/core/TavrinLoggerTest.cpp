/*
 * Checks how a log line is built and where it goes: to the console, to a file and to observers.
 * Console and file each have their own threshold, while a LogCapture hears lines regardless of
 * both. The logger is used through static calls, so its thresholds, file and data path outlive a
 * test and the fixture resets them. Output streams are captured around the log calls, and files
 * are read back right after them.
 */
#include "framework/core/TavrinLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "framework/core/LogCapture.h"
#include "framework/core/TavrinPaths.h"
#include "framework/core/TempFolder.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Gives each test a fresh folder as the persistent data path, against which relative log file
// names are resolved.
class TavrinLoggerTest : public testing::Test {
 protected:
  void SetUp() override { TavrinPaths::SetPersistentDataPath(_folder.Path()); }
  // Undoes the shared state while the folder still exists, since members are destroyed only after
  // TearDown. Both outputs are turned off, the engine gets an empty sink in place of one a test
  // installed, and the data path is cleared so that later tests do not point at a deleted folder.
  void TearDown() override {
    TavrinLogger::StartConsoleLogging(LogLevels::Disabled);
    TavrinLogger::StartFileLogging(LogLevels::Disabled, "");
    engine::log::SetSink({});
    TavrinPaths::SetPersistentDataPath({});
  }

  TempFolder _folder;
};

TEST_F(TavrinLoggerTest, LinesCarryTheClockTheLevelNameAndTheMessage) {
  LogCapture log;
  TavrinLogger::LogDevelopment("TavrinScheduler: DoAfterEndOfFrame!");
  TavrinLogger::LogError("Value {0} of {1}", 3, "x");
  // The format {as} is malformed, so the message is logged unformatted and the argument is
  // dropped; a bad format must not lose the line.
  TavrinLogger::LogWarning("Kept {as} it stands", 1);
  ASSERT_EQ(log.Lines().size(), 3u);
  // The pattern has to match the whole line: a 24-hour clock with two digits per part, then the
  // level and the message.
  EXPECT_TRUE(std::regex_match(log.Lines()[0], std::regex(R"(\[([01]\d|2[0-3]):[0-5]\d:[0-5]\d\]\[Development\]: )"
                                                          R"(TavrinScheduler: DoAfterEndOfFrame!)")))
      << log.Lines()[0];
  EXPECT_THAT(log.Lines()[1], testing::EndsWith("][Error]: Value 3 of x"));
  EXPECT_THAT(log.Lines()[2], testing::EndsWith("][Warning]: Kept {as} it stands"));
}

// With Warning as threshold, Error, Operation and Warning pass, while Information and Development
// are held back. Operation lines go to standard output, errors and warnings to standard error, so
// the two streams are checked separately.
TEST_F(TavrinLoggerTest, ConsoleThresholdIsAnUpperBoundOnTheLevel) {
  TavrinLogger::StartConsoleLogging(LogLevels::Warning);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  TavrinLogger::LogError("an error");
  TavrinLogger::LogOperation("an operation");
  TavrinLogger::LogWarning("a warning");
  TavrinLogger::LogInformation("some information");
  TavrinLogger::LogDevelopment("a trace");
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_THAT(out, HasSubstr("[Operation]: an operation\n"));
  EXPECT_THAT(err, HasSubstr("[Error]: an error\n"));
  EXPECT_THAT(err, HasSubstr("[Warning]: a warning\n"));
  EXPECT_THAT(out + err, Not(HasSubstr("some information")));
  EXPECT_THAT(out + err, Not(HasSubstr("a trace")));
}

TEST_F(TavrinLoggerTest, FileThresholdWorksApartFromTheConsole) {
  TavrinLogger::StartFileLogging(LogLevels::Development, "lumenhold.log");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  TavrinLogger::LogError("first");
  TavrinLogger::LogDevelopment("second");
  EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
  // The file is read while logging is still on, so each line has to reach the disk at once and not
  // wait in a buffer for the file to close.
  const std::string file = ReadBytes(_folder / "lumenhold.log");
  EXPECT_TRUE(std::regex_match(file, std::regex(R"(\[\d\d:\d\d:\d\d\]\[Error\]: first\n)"
                                                R"(\[\d\d:\d\d:\d\d\]\[Development\]: second\n)")))
      << file;
}

TEST_F(TavrinLoggerTest, AFileGrowsAcrossRuns) {
  // Stands in for an earlier run. Starting file logging must append, so this line has to survive
  // ahead of the new one.
  WriteBytes(_folder / "run.log", "[10:00:00][Error]: the run before\n");
  TavrinLogger::StartFileLogging(LogLevels::Error, "run.log");
  TavrinLogger::LogError("this run");
  const std::string file = ReadBytes(_folder / "run.log");
  EXPECT_THAT(file, testing::StartsWith("[10:00:00][Error]: the run before\n["));
  EXPECT_THAT(file, testing::EndsWith("][Error]: this run\n"));
}

// The second folder differs from the data path, so a name wrongly joined to that path would leave
// the file missing here.
TEST_F(TavrinLoggerTest, AnAbsoluteFileNameIsUsedAsItStands) {
  TempFolder other;
  TavrinLogger::StartFileLogging(LogLevels::Error, (other / "absolute.log").string());
  TavrinLogger::LogError("here");
  EXPECT_THAT(ReadBytes(other / "absolute.log"), HasSubstr("here"));
  EXPECT_FALSE(std::filesystem::exists(_folder / "absolute.log"));
}

TEST_F(TavrinLoggerTest, AnUnwritableFileIsReportedOnceAndLoggingGoesOn) {
  TavrinLogger::StartConsoleLogging(LogLevels::Error);
  // The parent folders do not exist in the fresh folder, so opening the file fails.
  TavrinLogger::StartFileLogging(LogLevels::Error, "no/such/folder/x.log");
  LogCapture log;
  testing::internal::CaptureStderr();
  TavrinLogger::LogError("one");
  TavrinLogger::LogError("two");
  const std::string err = testing::internal::GetCapturedStderr();
  // The failure report goes to standard error only; observers still hear just the two messages.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_THAT(err, HasSubstr("[Error]: one\n"));
  EXPECT_THAT(err, HasSubstr("[Error]: two\n"));
  const auto reported = err.find("cannot append to the log file");
  ASSERT_NE(reported, std::string::npos);
  // Searching from one past the first hit finds a second report, if the second message caused one.
  EXPECT_EQ(err.find("cannot append", reported + 1), std::string::npos);
}

TEST_F(TavrinLoggerTest, ObserversHearEveryLineWhateverTheThresholds) {
  LogCapture log;
  TavrinLogger::LogDebug("quiet");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0], testing::EndsWith("[Debug]: quiet"));
}

TEST_F(TavrinLoggerTest, EngineLinesGoThroughTheThresholdsOnceInstalled) {
  TavrinLogger::InstallAsEngineSink();
  TavrinLogger::StartConsoleLogging(LogLevels::Warning);
  LogCapture log;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  engine::log::Warning("engine warning");
  engine::log::Info("engine info");
  const std::string shown = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  // The match covers everything shown, so a line printed twice, or the Info line getting past the
  // Warning threshold, fails.
  EXPECT_TRUE(std::regex_match(shown, std::regex(R"(\[\d\d:\d\d:\d\d\]\[Warning\]: engine warning\n)"))) << shown;
  // Observers of engine lines get the bare message; the clock and level are added only on the way
  // to the console.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"engine warning", "engine info"}));
}

}  // namespace

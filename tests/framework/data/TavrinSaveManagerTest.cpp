/*
 * Runs the static save manager against a temporary folder, once with plain and once with
 * enciphered files. Containers are either global, with a file directly in the Saved folder, or
 * belong to an actor, with a file in that actor's folder, while the list of actors is kept in
 * _System. The tests create, load and save actors, call Initialize again to imitate the next run,
 * and compare the containers, the files and the log. Settings and data path must be set before
 * Initialize, which builds the containers from the settings and reads the files it finds.
 */
#include "framework/data/TavrinSaveManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "framework/core/LogCapture.h"
#include "framework/core/Tavrin.h"
#include "framework/core/TavrinFile.h"
#include "framework/core/TavrinPaths.h"
#include "framework/core/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::ThrowsMessage;
using testing::StrEq;

constexpr const char* KEY = "q7Lm2Vx9Rt4Zp8Wc";

// The id must name a single configured container, because the lookup gives null for TSC::All and
// that must not be dereferenced.
TavrinSaveContainer& Container(TSC id) { return *TavrinSaveManager()[id]; }

class TavrinSaveManagerTest : public testing::TestWithParam<bool> {
 protected:
  // The parameter decides whether files are enciphered. The key is set in both cases, so
  // EncryptFiles is the only difference between the two runs.
  TavrinSaveManagerTest() {
    TavrinPaths::SetPersistentDataPath(data.Path());
    TavrinSettings settings;
    settings.EncryptFiles = GetParam();
    settings.EncryptionKey = KEY;
    Tavrin::SetSettings(settings);
    TavrinSaveManager::Initialize();
  }
  // The settings are static and would otherwise reach tests that expect none.
  ~TavrinSaveManagerTest() override { Tavrin::SetSettings(std::nullopt); }

  fs::path Saved(const fs::path& name) const { return data / "Saved" / name; }

  TempFolder data;
  LogCapture log;
};

INSTANTIATE_TEST_SUITE_P(Encryption, TavrinSaveManagerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_P(TavrinSaveManagerTest, CreatesTheConfiguredContainers) {
  ASSERT_EQ(TavrinSaveManager::Containers().size(), 5u);
  ASSERT_EQ(TavrinSaveManager::GlobalContainers().size(), 3u);
  ASSERT_EQ(TavrinSaveManager::ActorContainers().size(), 2u);
  EXPECT_EQ(TavrinSaveManager::GlobalContainers()[2]->ContainerInfo().ContainerName, "GlobalManual");
  EXPECT_EQ(TavrinSaveManager::ActorContainers()[0], &Container(TSC::PlayerAutomatic));
  // TSC::All stands for a group in calls that save, load or revert, and has no container of its
  // own.
  EXPECT_EQ(TavrinSaveManager()[TSC::All], nullptr);
  EXPECT_FALSE(TavrinSaveManager::ActiveActor());
  EXPECT_TRUE(log.Contains("[Development]: TavrinSaveManager: Initialize!"));
  EXPECT_TRUE(log.Contains("[Information]: TavrinSaveManager: LoadSystemData: Data files doesn't exist, system "
                           "probably working for the first time!"));
}

TEST_P(TavrinSaveManagerTest, ARepeatedContainerIdIsLeftOut) {
  TavrinSettings settings = *Tavrin::Settings();
  // The first entry with an id wins. The second would be an actor container, so the empty actor
  // list shows that it was left out of its group as well.
  settings.SaveContainers = {{1, "First", true, true}, {1, "Second", false, true}};
  Tavrin::SetSettings(settings);
  TavrinSaveManager::Initialize();
  EXPECT_EQ(TavrinSaveManager::Containers().size(), 1u);
  EXPECT_EQ(Container(TSC::GlobalAutomatic).ContainerInfo().ContainerName, "First");
  EXPECT_TRUE(TavrinSaveManager::ActorContainers().empty());
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: Initialize: container id 1 is configured twice"));
}

// The line is only a part of the expected log text, so some cases leave out the level and the name
// of the method.
struct CreateCase {
  const char* name;
  std::string actor;
  TavrinSaveResults result;
  const char* line;
};

TEST_P(TavrinSaveManagerTest, CreateActorChecksTheNameBeforeAnyFile) {
  // The order matters, since "again" needs the folder that "new" has made. Names of the system
  // file and of global containers are refused in any letter case, because an actor's folder lies
  // beside those files and would clash with them where the file system ignores case.
  const std::vector<CreateCase> cases{
      {"empty", "", TavrinSaveResults::EmptyInput, "[Warning]: TavrinSaveManager: CreateActor failed with empty name!"},
      {"space", "Jo nas", TavrinSaveResults::NameIsInvalid,
       "[Warning]: TavrinSaveManager: CreateActor failed with invalid name: Jo nas!"},
      {"hyphen", "Jo-nas", TavrinSaveResults::NameIsInvalid, "invalid name: Jo-nas!"},
      {"parent folder", "..", TavrinSaveResults::NameIsInvalid, "invalid name: ..!"},
      {"path", "a/b", TavrinSaveResults::NameIsInvalid, "invalid name: a/b!"},
      {"non-ASCII letter", "J\xC3\xB6nas", TavrinSaveResults::NameIsInvalid, "invalid name"},
      {"system file", "_System", TavrinSaveResults::NameIsInvalid, "invalid name: _System!"},
      {"system file in other case", "_sYSTEM", TavrinSaveResults::NameIsInvalid, "invalid name: _sYSTEM!"},
      {"global container", "globalmanual", TavrinSaveResults::NameIsInvalid, "invalid name: globalmanual!"},
      {"new", "Jonas_2", TavrinSaveResults::Success, "[Development]: TavrinSaveManager: CreateActor: Jonas_2!"},
      {"again", "Jonas_2", TavrinSaveResults::PlayerAlreadyExist,
       "[Warning]: TavrinSaveManager: CreateActor failed with existing folder: Jonas_2!"},
      // An actor container's name is no file beside the actor folders.
      {"actor container name", "PlayerManual", TavrinSaveResults::Success, "CreateActor: PlayerManual!"},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_EQ(TavrinSaveManager::CreateActor(c.actor), c.result);
    EXPECT_TRUE(log.Contains(c.line));
  }
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(data / "Saved")) entries.push_back(entry.path().filename().string());
  // The refused names have left nothing behind: the folder holds the system file and the two
  // actors that were created.
  EXPECT_THAT(entries, testing::UnorderedElementsAre("_System", "Jonas_2", "PlayerManual"));
  ASSERT_EQ(TavrinSaveManager::SavedActors().size(), 2u);
  EXPECT_EQ(TavrinSaveManager::SavedActors()[0].ActorName, "Jonas_2");
  EXPECT_EQ(TavrinSaveManager::SavedActors()[0].Description, "");
  // A new actor has one moment for both dates, so a difference between them means it was saved
  // later.
  EXPECT_EQ(TavrinSaveManager::SavedActors()[0].CreatedOn, TavrinSaveManager::SavedActors()[0].LastSavedOn);
}

TEST_P(TavrinSaveManagerTest, ANewActorHasAnEmptyFileForEveryActorContainer) {
  ASSERT_EQ(TavrinSaveManager::CreateActor("Jonas"), TavrinSaveResults::Success);
  for (const char* name : {"PlayerAutomatic", "PlayerManual"}) {
    ASSERT_TRUE(fs::exists(Saved("Jonas") / name)) << name;
    // The id and name given here do not matter, because Deserialize keeps the container's own info
    // and takes only the content from the text.
    TavrinSaveContainer read({0, name, false, false});
    std::string error;
    ASSERT_TRUE(read.Deserialize(*TavrinFile::ReadAllText(Saved("Jonas") / name, false), error)) << error;
    EXPECT_TRUE(read.SavedKeys().empty());
  }
  // Global containers are not repeated in the actor's folder.
  EXPECT_FALSE(fs::exists(Saved("Jonas") / "GlobalManual"));
}

TEST_P(TavrinSaveManagerTest, CreatingAnActorKeepsTheActiveActorsContainers) {
  // With true as the second argument a missing actor is created and then becomes the active one.
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", true));
  Container(TSC::PlayerAutomatic).SetItem("gold", 10);
  Container(TSC::PlayerManual).AddKey("met_wife");
  // Creating the second actor writes empty container files, which must not be done by emptying the
  // containers that Jonas is using.
  ASSERT_EQ(TavrinSaveManager::CreateActor("Second"), TavrinSaveResults::Success);
  EXPECT_EQ(TavrinSaveManager::ActiveActor()->ActorName, "Jonas");
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::PlayerAutomatic, "gold", 0), 10);
  EXPECT_TRUE(Container(TSC::PlayerManual).ContainsKey("met_wife"));

  // The key has to be committed first, because pending changes are written to the file but ignored
  // when it is read back.
  Container(TSC::PlayerManual).SaveChanges();
  ASSERT_TRUE(TavrinSaveManager::SaveActor(TSC::All));
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Second", false));
  // Loading replaces the contents: the gold of Jonas must not show up in an actor who has none.
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::PlayerAutomatic, "gold", 0), 0);
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", false));
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::PlayerAutomatic, "gold", 0), 10);
  EXPECT_TRUE(Container(TSC::PlayerManual).ContainsKey("met_wife"));
}

TEST_P(TavrinSaveManagerTest, AFailedCreationRemovesOnlyWhatItMade) {
  // A folder where the system file belongs cannot be replaced by a file.
  fs::create_directories(Saved("_System") / "keep");
  // The actor's folder is made before the list is written, so when the list fails the folder must
  // be removed again, and the list in memory must stay empty.
  EXPECT_EQ(TavrinSaveManager::CreateActor("Jonas"), TavrinSaveResults::UnknownError);
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: Exception caught in CreateActor: cannot write"));
  EXPECT_FALSE(fs::exists(Saved("Jonas")));
  EXPECT_TRUE(fs::exists(Saved("_System") / "keep"));
  EXPECT_TRUE(TavrinSaveManager::SavedActors().empty());

  fs::create_directories(Saved("Existing") / "keep");
  // This folder was there before the call, so the clean-up after a failure must not touch it.
  EXPECT_EQ(TavrinSaveManager::CreateActor("Existing"), TavrinSaveResults::PlayerAlreadyExist);
  EXPECT_TRUE(fs::exists(Saved("Existing") / "keep"));
}

TEST_P(TavrinSaveManagerTest, ActorsAndContainersComeBackInTheNextRun) {
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", true));
  EXPECT_TRUE(log.Contains("[Information]: TavrinSaveManager: LoadActor folder doesn't exist: Jonas, should create new "
                           "actor: True!"));
  EXPECT_TRUE(log.Contains("[Information]: TavrinSaveManager: LoadActor successfully created missing actor: Jonas!"));
  Container(TSC::PlayerAutomatic).SetItem("gold", 10);
  Container(TSC::PlayerAutomatic).SetItem("name", "Jonas");
  Container(TSC::PlayerManual).AddKey("committed");
  Container(TSC::PlayerManual).SaveChanges();
  // Added after the commit, this key goes into the file as pending and is expected to be missing
  // after the reload.
  Container(TSC::PlayerManual).AddKey("pending");
  Container(TSC::GlobalAutomatic).SetItem("volume", 0.5);
  Container(TSC::GlobalManual).AddKey("seen_intro");
  Container(TSC::GlobalManual).SaveChanges();
  ASSERT_TRUE(TavrinSaveManager::SaveActor(TSC::All));
  TavrinSaveManager::SaveGlobalContainer(TSC::All);
  // Taken before Initialize, which replaces the list with the one read from the file.
  const auto createdOn = TavrinSaveManager::SavedActors()[0].CreatedOn;

  TavrinSaveManager::Initialize();
  EXPECT_FALSE(TavrinSaveManager::ActiveActor());
  ASSERT_EQ(TavrinSaveManager::SavedActors().size(), 1u);
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // The file holds dates in steps of 100 ns, so the finer part of the original time is cut off
  // before comparing.
  EXPECT_EQ(TavrinSaveManager::SavedActors()[0].CreatedOn, std::chrono::floor<Ticks>(createdOn));
  EXPECT_EQ(TavrinSaveManager::TryGetItem<double>(TSC::GlobalAutomatic, "volume", 0.0), 0.5);
  EXPECT_TRUE(Container(TSC::GlobalManual).ContainsKey("seen_intro"));
  // The global containers are read by Initialize, but the actor's stay empty until LoadActor is
  // called.
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::PlayerAutomatic, "gold", 0), 0);

  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", false));
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::PlayerAutomatic, "gold", 0), 10);
  // Integers come back from the file as 64-bit values, so asking for a 32-bit one gives the
  // default of -1.
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int32_t>(TSC::PlayerAutomatic, "gold", -1), -1);
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::string>(TSC::PlayerAutomatic, "name", ""), "Jonas");
  EXPECT_TRUE(Container(TSC::PlayerManual).ContainsKey("committed"));
  EXPECT_FALSE(Container(TSC::PlayerManual).ContainsKey("pending"));
}

TEST_P(TavrinSaveManagerTest, FilesAreEncipheredExactlyWhenConfigured) {
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", true));
  Container(TSC::GlobalAutomatic).AddKey("visible_marker");
  TavrinSaveManager::SaveGlobalContainer(TSC::GlobalAutomatic);
  // One file of each kind is examined: the actor list, a global container and an actor's
  // container.
  for (const fs::path& file : {Saved("_System"), Saved("GlobalAutomatic"), Saved("Jonas") / "PlayerManual"}) {
    SCOPED_TRACE(file.string());
    const std::string bytes = ReadBytes(file);
    if (GetParam()) {
      // Enciphered output is made of whole 16-byte blocks, and words that the plain text contains
      // must not be found in it.
      EXPECT_EQ(bytes.size() % 16, 0u);
      EXPECT_EQ(bytes.find("Container"), std::string::npos);
      EXPECT_EQ(bytes.find("Jonas"), std::string::npos);
    } else {
      // Plain files begin with the UTF-8 byte order mark.
      EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    }
  }
  // Both sides are bool: the marker is missing from the bytes exactly when the files are
  // enciphered.
  EXPECT_EQ(ReadBytes(Saved("GlobalAutomatic")).find("visible_marker") == std::string::npos, GetParam());
  // No temporary file may be left in the folder once the writing is done.
  for (const auto& entry : fs::recursive_directory_iterator(data / "Saved")) {
    EXPECT_NE(entry.path().extension(), ".tmp");
  }
}

TEST_P(TavrinSaveManagerTest, TheActorListWritesItsDatesWithTheirOffset) {
  ASSERT_EQ(TavrinSaveManager::CreateActor("Jonas"), TavrinSaveResults::Success);
  const std::string text = *TavrinFile::ReadAllText(Saved("_System"), false);
  // The pattern has to match the whole text, so it also fixes the order of the members and a list
  // of exactly one actor. The fraction is optional and has one to seven digits, and the offset is
  // written as numbers even for UTC.
  EXPECT_THAT(text, testing::MatchesRegex(R"(\[\{"ActorName":"Jonas","Description":"","AdditionalData":"",)"
                                          R"("CreatedOn":"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]{1,7})?)"
                                          R"([+-][0-9]{2}:[0-9]{2}","LastSavedOn":"[^"]+"\}\])"));
}

TEST_P(TavrinSaveManagerTest, GlobalContainersAreReadWithoutASystemFile) {
  Container(TSC::GlobalAutomatic).SetItem("high_score", 42);
  TavrinSaveManager::SaveGlobalContainer(TSC::All);
  // The actor list is written when an actor is created, and this test creates none. Loading the
  // global containers must not depend on that file.
  ASSERT_FALSE(fs::exists(Saved("_System")));
  TavrinSaveManager::Initialize();
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(TSC::GlobalAutomatic, "high_score", 0), 42);
}

TEST_P(TavrinSaveManagerTest, ABrokenContainerFileIsKeptAndLeavesTheContainerUnchanged) {
  Container(TSC::GlobalManual).AddKey("in_memory");
  Container(TSC::GlobalManual).SaveChanges();
  // WriteAllText follows the encryption setting, so the file can be deciphered in both runs and it
  // is the cut-off JSON that fails.
  ASSERT_TRUE(TavrinFile::WriteAllText(Saved("GlobalManual"), "{\"SavedKeys\":", false));
  TavrinSaveManager::LoadGlobalContainer(TSC::GlobalManual);
  EXPECT_TRUE(Container(TSC::GlobalManual).ContainsKey("in_memory"));
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: LoadContainer: 'GlobalManual' is left unchanged"));
  // The unreadable file is moved to a .bad name, so its content is kept and a later save does not
  // overwrite it.
  EXPECT_FALSE(fs::exists(Saved("GlobalManual")));
  EXPECT_TRUE(fs::exists(Saved("GlobalManual.bad")));
}

TEST_P(TavrinSaveManagerTest, ABinaryContainerFileIsKept) {
  Container(TSC::GlobalAutomatic).AddKey("in_memory");
  fs::create_directories(data / "Saved");
  // WriteBytes bypasses the encryption. The text is 16 bytes long, a whole block, so its length
  // alone does not show that it is no enciphered file.
  WriteBytes(Saved("GlobalAutomatic"), "sixteen bytes\x01\xFF!");
  TavrinSaveManager::LoadGlobalContainer(TSC::All);
  EXPECT_TRUE(Container(TSC::GlobalAutomatic).ContainsKey("in_memory"));
  // Enciphered, it does not decipher; plain, it does not parse.
  EXPECT_TRUE(log.Contains(GetParam() ? "'GlobalAutomatic' is left unchanged, it cannot be read or deciphered"
                                      : "'GlobalAutomatic' is left unchanged, [json.exception.parse_error"));
  EXPECT_TRUE(fs::exists(Saved("GlobalAutomatic.bad")));
}

TEST_P(TavrinSaveManagerTest, ABrokenSystemFileIsKeptAndTheListStaysEmpty) {
  fs::create_directories(data / "Saved");
  // The JSON is well formed, but the entry has no dates. One bad entry makes the whole list fail,
  // so the name that could be read is not taken over either.
  ASSERT_TRUE(TavrinFile::WriteAllText(Saved("_System"), R"([{"ActorName":"Jonas"}])", false));
  EXPECT_FALSE(TavrinSaveManager::LoadSystemData());
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: LoadSystemData Exception: an actor's 'CreatedOn' is not a date"));
  EXPECT_TRUE(TavrinSaveManager::SavedActors().empty());
  EXPECT_TRUE(fs::exists(Saved("_System.bad")));
}

TEST_P(TavrinSaveManagerTest, LoadActorRefusesNamesAndUnlistedActors) {
  EXPECT_FALSE(TavrinSaveManager::LoadActor("", true));
  EXPECT_TRUE(log.Contains("[Warning]: TavrinSaveManager: LoadActor failed with empty name!"));
  // Joined to the Saved folder, this name would lead to a folder outside it, so the name has to be
  // checked before anything is created.
  EXPECT_FALSE(TavrinSaveManager::LoadActor("../outside", true));
  EXPECT_TRUE(log.Contains("[Warning]: TavrinSaveManager: LoadActor failed with invalid name: ../outside!"));
  EXPECT_FALSE(fs::exists(data / "outside"));

  // A folder alone does not make an actor. Without an entry in the list there is nothing to
  // activate, and the call fails even though the folder exists.
  fs::create_directories(Saved("Unlisted"));
  EXPECT_FALSE(TavrinSaveManager::LoadActor("Unlisted", false));
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: LoadActor ACTIVEACTOR IS NULL! PLEASE CHECK ALL SYSTEM FOR WHAT "
                           "IS GOING ON!!!"));
  EXPECT_FALSE(TavrinSaveManager::LoadActor("Missing", false));
  EXPECT_FALSE(TavrinSaveManager::ActiveActor());
}

TEST_P(TavrinSaveManagerTest, ActorOperationsNeedAnActiveActor) {
  // The call itself is logged before the check, so both lines appear although nothing is saved.
  EXPECT_FALSE(TavrinSaveManager::SaveActor(TSC::PlayerManual));
  EXPECT_TRUE(log.Contains("[Development]: TavrinSaveManager: SaveActor: PlayerManual!"));
  EXPECT_TRUE(log.Contains("[Warning]: TavrinSaveManager: SaveActor failed: active actor is null!"));
  EXPECT_FALSE(TavrinSaveManager::SaveContainer(Container(TSC::PlayerAutomatic)));
  EXPECT_TRUE(log.Contains("[Warning]: TavrinSaveManager: SaveContainer failed: active actor is null!"));
  TavrinSaveManager::LoadContainer(Container(TSC::PlayerAutomatic));
  EXPECT_TRUE(log.Contains("[Warning]: TavrinSaveManager: LoadContainer failed: active actor is null!"));
}

TEST_P(TavrinSaveManagerTest, AFileThatCannotBeWrittenFailsSaveActor) {
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", true));
  fs::remove(Saved("Jonas") / "PlayerManual");
  // A folder that is not empty takes the place of the file and cannot be replaced by one, which
  // makes the write fail.
  fs::create_directories(Saved("Jonas") / "PlayerManual" / "in_the_way");
  // Only the container that was asked for is written, so the blocked one does not matter until
  // TSC::All includes it.
  EXPECT_TRUE(TavrinSaveManager::SaveActor(TSC::PlayerAutomatic));
  EXPECT_FALSE(TavrinSaveManager::SaveActor(TSC::All));
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: Exception occured in SaveActor: cannot write"));
}

TEST_P(TavrinSaveManagerTest, SavingWritesPendingChangesWithoutCommittingThem) {
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", true));
  Container(TSC::PlayerManual).SetItem("pending", 1);
  ASSERT_TRUE(TavrinSaveManager::SaveActor(TSC::PlayerManual));
  // Saving to disk and committing are separate steps: the item is still pending in memory, and the
  // file lists it under UnsavedItems while SavedItems is empty.
  EXPECT_EQ(Container(TSC::PlayerManual).UnsavedItems().size(), 1u);
  EXPECT_THAT(*TavrinFile::ReadAllText(Saved("Jonas") / "PlayerManual", false),
              testing::HasSubstr(R"("SavedItems":{},"UnsavedItems":{"pending":1})"));
}

TEST_P(TavrinSaveManagerTest, RevertingDiscardsOnlyTheMatchingManualContainers) {
  ASSERT_TRUE(TavrinSaveManager::LoadActor("Jonas", true));
  // Both manual containers get a committed value with a pending one over it, so a revert shows up
  // as a change from "pending" to "committed".
  for (TSC id : {TSC::GlobalManual, TSC::PlayerManual}) {
    Container(id).SetItem("k", "committed");
    Container(id).SaveChanges();
    Container(id).SetItem("k", "pending");
  }
  // The container named here belongs to the actor, so the call for global containers has no effect
  // on it.
  TavrinSaveManager::RevertGlobalContainer(TSC::PlayerManual);
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::string>(TSC::PlayerManual, "k", ""), "pending");
  // TSC::All covers just the group that the method is for: the actor's container is reverted and
  // the global one keeps its pending value.
  TavrinSaveManager::RevertActor(TSC::All);
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::string>(TSC::PlayerManual, "k", ""), "committed");
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::string>(TSC::GlobalManual, "k", ""), "pending");
  TavrinSaveManager::RevertGlobalContainer(TSC::GlobalManual);
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::string>(TSC::GlobalManual, "k", ""), "committed");
}

TEST_P(TavrinSaveManagerTest, TryGetItemNeedsOneContainer) {
  // Asking for an item in TSC::All is treated as a mistake of the caller and throws, after an
  // error is logged.
  EXPECT_THAT([] { TavrinSaveManager::TryGetItem<std::int64_t>(TSC::All, "k", 0); },
              ThrowsMessage<std::invalid_argument>(StrEq("container")));
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: TryGetValue is not compatible with TSC.All!"));
  // An id without a container does not throw. It logs an error and gives back the default, here 3.
  EXPECT_EQ(TavrinSaveManager::TryGetItem<std::int64_t>(static_cast<TSC>(9), "k", std::optional<std::int64_t>(3)), 3);
  EXPECT_TRUE(log.Contains("[Error]: TavrinSaveManager: TryGetValue: there is no container 9!"));
}

}  // namespace

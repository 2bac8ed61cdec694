/*
 * Checks a container that holds a set of keys and a map of items, each with a committed part and
 * pending changes. Most of the behaviour is written as small scripts that RunScript applies to a
 * container prepared by Committed, changing it and checking it step by step. Reads must already
 * see the pending changes, while the saved parts change at a commit. The remaining tests cover
 * typed reads, the JSON text, and reading that text back, where a refused text must leave the
 * container as it was.
 */
#include "framework/data/TavrinSaveContainer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The two flags are global and automatically saved. The manual container keeps changes pending
// until SaveChanges, and the automatic one commits each change by itself.
const TavrinSaveContainerInfo MANUAL{4, "PlayerManual", false, false};
const TavrinSaveContainerInfo AUTOMATIC{3, "PlayerAutomatic", false, true};

// Steps are split at white space, so a key or value in a script cannot contain a blank.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

bool NothingPending(const TavrinSaveContainer& container) {
  return container.UnsavedKeys().empty() && container.KeysToRemove().empty() && container.ItemsToRemove().empty() &&
         container.UnsavedItems().empty();
}

// A container with the committed keys and text items ("key=value").
TavrinSaveContainer Committed(const TavrinSaveContainerInfo& info, const std::vector<std::string>& keys,
                              const std::vector<std::string>& items) {
  // The changes are committed before the container is returned, so a script starts with nothing
  // pending, even for a manual container.
  TavrinSaveContainer container(info);
  for (const auto& key : keys) container.AddKey(key);
  for (const auto& item : items) {
    // The first '=' separates key and value, so "k=a=b" gives the value "a=b". A text without one
    // would become both key and value, because npos + 1 wraps round to 0.
    const auto split = item.find('=');
    container.SetItem(item.substr(0, split), item.substr(split + 1));
  }
  container.SaveChanges();
  return container;
}

// Steps change the container: "add K", "remove K", "set K V", "unset K" (RemoveItem),
// "commit", "revert". Checks read it: "has K", "lacks K", "item K V", "no-item K",
// "saved-has K", "saved-lacks K", "saved-item K V", "nothing-pending".
struct PendingCase {
  const char* name;
  std::vector<std::string> committedKeys;
  std::vector<std::string> committedItems;
  std::vector<std::string> script;
};

// GoogleTest finds this function by argument lookup and shows the name of the case in its messages
// instead of the raw contents of the struct.
void PrintTo(const PendingCase& pending, std::ostream* out) { *out << pending.name; }

void RunScript(TavrinSaveContainer& container, const std::vector<std::string>& script) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    const auto words = Words(script[i]);
    // A step needs at least one word, since an empty step would index an empty vector here. A
    // missing key or value reads as an empty text.
    const std::string& what = words[0];
    const std::string key = words.size() > 1 ? words[1] : "";
    const std::string value = words.size() > 2 ? words[2] : "";
    // The trace lives for one pass of the loop, so a failure names the step that caused it,
    // counted from 1.
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + script[i]);
    // "item" and "no-item" read through TryGetItem and see pending changes, while the "saved-"
    // checks look at the committed part alone. The text "default" stands for an absent item, so a
    // script must not store it as a value. "saved-item" throws on a missing key, which GoogleTest
    // reports as a failure. A misspelled step ends in FAIL rather than passing silently.
    if (what == "add") container.AddKey(key);
    else if (what == "remove") container.RemoveKey(key);
    else if (what == "set") container.SetItem(key, value);
    else if (what == "unset") container.RemoveItem(key);
    else if (what == "commit") container.SaveChanges();
    else if (what == "revert") container.ClearUnsaved();
    else if (what == "has") EXPECT_TRUE(container.ContainsKey(key));
    else if (what == "lacks") EXPECT_FALSE(container.ContainsKey(key));
    else if (what == "item") EXPECT_EQ(container.TryGetItem<std::string>(key, "default"), value);
    else if (what == "no-item") EXPECT_EQ(container.TryGetItem<std::string>(key, "default"), "default");
    else if (what == "saved-has") EXPECT_TRUE(container.SavedKeys().contains(key));
    else if (what == "saved-lacks") EXPECT_FALSE(container.SavedKeys().contains(key));
    else if (what == "saved-item") EXPECT_EQ(container.SavedItems().at(key), value);
    else if (what == "nothing-pending") EXPECT_TRUE(NothingPending(container));
    else FAIL() << "unknown step";
  }
}

class TavrinSaveContainerPending : public testing::TestWithParam<PendingCase> {};

TEST_P(TavrinSaveContainerPending, ReadsAndCommitsAgree) {
  TavrinSaveContainer container = Committed(MANUAL, GetParam().committedKeys, GetParam().committedItems);
  RunScript(container, GetParam().script);
}

// The cases pair each order of changes with a committed and an absent key, because the same two
// steps can cancel out or not. Removing and then adding a committed key leaves nothing pending,
// but adding and then removing it must still delete it at the commit. For an absent key it is the
// other way round. Case names become part of the test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    ManualContainer, TavrinSaveContainerPending,
    testing::Values(
        PendingCase{"AddedKeyWaitsForTheCommit", {}, {},
                    {"add k", "has k", "saved-lacks k", "commit", "has k", "saved-has k", "nothing-pending"}},
        PendingCase{"RemovedKeyWaitsForTheCommit", {"k"}, {},
                    {"remove k", "lacks k", "saved-has k", "commit", "lacks k", "saved-lacks k"}},
        PendingCase{"RemoveThenAddOfACommittedKeyLeavesNothingPending", {"k"}, {},
                    {"remove k", "lacks k", "add k", "has k", "nothing-pending", "commit", "has k"}},
        PendingCase{"AddThenRemoveOfACommittedKeyRemovesIt", {"k"}, {},
                    {"add k", "remove k", "lacks k", "commit", "lacks k", "saved-lacks k"}},
        PendingCase{"RemoveThenAddOfAnAbsentKeyAddsIt", {}, {},
                    {"remove k", "lacks k", "add k", "has k", "commit", "has k", "saved-has k"}},
        PendingCase{"AddThenRemoveOfAnAbsentKeyLeavesNothingPending", {}, {},
                    {"add k", "remove k", "lacks k", "nothing-pending", "commit", "lacks k"}},
        PendingCase{"RemoveCommitAddCommitEndsCommitted", {"k"}, {},
                    {"remove k", "commit", "lacks k", "add k", "commit", "has k", "saved-has k"}},
        PendingCase{"RevertDiscardsKeyChanges", {"k"}, {},
                    {"remove k", "add j", "revert", "has k", "lacks j", "nothing-pending", "commit", "has k", "lacks j"}},
        PendingCase{"SetItemIsReadBeforeTheCommit", {}, {"k=old"},
                    {"set k new", "item k new", "saved-item k old", "commit", "item k new", "saved-item k new"}},
        PendingCase{"RevertGivesBackTheCommittedItem", {}, {"k=old"}, {"set k new", "revert", "item k old"}},
        PendingCase{"RevertOfANewItemGivesTheDefault", {}, {}, {"set k new", "revert", "no-item k", "nothing-pending"}},
        PendingCase{"RemovedItemReadsAsTheDefault", {}, {"k=old"},
                    {"unset k", "no-item k", "saved-item k old", "commit", "no-item k"}},
        PendingCase{"SetAfterRemoveItemWins", {}, {"k=old"}, {"unset k", "set k new", "item k new", "commit", "item k new"}},
        PendingCase{"RemoveItemAfterSetWins", {}, {"k=old"},
                    {"set k new", "unset k", "no-item k", "commit", "no-item k"}},
        PendingCase{"ItemsAndKeysAreSeparate", {"k"}, {"k=old"},
                    {"remove k", "item k old", "add k", "unset k", "has k", "no-item k", "commit", "has k", "no-item k"}}),
    [](const testing::TestParamInfo<PendingCase>& info) { return info.param.name; });

TEST(TavrinSaveContainer, AnAutomaticContainerCommitsEveryChangeAtOnce) {
  TavrinSaveContainer container(AUTOMATIC);
  // Nothing is ever left to discard here, so the final revert does not take back the key that was
  // just added.
  RunScript(container, {"add k", "saved-has k", "nothing-pending", "set i v", "saved-item i v", "nothing-pending",
                  "remove k", "saved-lacks k", "unset i", "no-item i", "nothing-pending", "add k", "revert", "has k"});
}

TEST(TavrinSaveContainer, ReadsAskForTheTypeAFileGivesBack) {
  TavrinSaveContainer container(AUTOMATIC);
  // Stored as a 32-bit integer but readable only as a 64-bit one, the type an integer has after it
  // was read from a file. This way a read behaves the same before and after a save.
  container.SetItem("whole", std::int32_t{5});
  container.SetItem("fraction", 1.5);
  container.SetItem("flag", true);
  container.SetItem("text", "hi");
  container.SetItem("record", {{"a", 1}});
  container.SetItem("nothing", nullptr);

  EXPECT_EQ(container.TryGetItem<std::int64_t>("whole", -1), 5);
  EXPECT_EQ(container.TryGetItem<std::int32_t>("whole", -1), -1);
  // No conversion is made between number types: the whole number 5 is not given out as a double,
  // nor 1.5 as a float. The default comes back instead.
  EXPECT_EQ(container.TryGetItem<double>("whole", -1.0), -1.0);
  EXPECT_EQ(container.TryGetItem<double>("fraction", 0.0), 1.5);
  EXPECT_EQ(container.TryGetItem<float>("fraction", 0.0f), 0.0f);
  EXPECT_EQ(container.TryGetItem<bool>("flag", false), true);
  EXPECT_EQ(container.TryGetItem<std::string>("flag", "d"), "d");
  EXPECT_EQ(container.TryGetItem<std::string>("text", "d"), "hi");
  EXPECT_EQ(container.TryGetItem<nlohmann::json>("record", nullptr), nlohmann::json({{"a", 1}}));
  EXPECT_EQ(container.TryGetItem<std::string>("nothing", "d"), "d");
  // A stored null counts as absent, so even a read as JSON gives the default.
  EXPECT_EQ(container.TryGetItem<nlohmann::json>("nothing", "d"), "d");
  EXPECT_EQ(container.TryGetItem<std::int64_t>("missing", 9), 9);
}

TEST(TavrinSaveContainer, OptionalReadsGiveTheValueOrTheOptionalDefault) {
  TavrinSaveContainer container(AUTOMATIC);
  container.SetItem("whole", 5);
  EXPECT_EQ(container.TryGetItem<std::int64_t>("whole", std::optional<std::int64_t>()), 5);
  EXPECT_EQ(container.TryGetItem<std::int64_t>("missing", std::optional<std::int64_t>()), std::nullopt);
  // An item of the wrong type is treated like a missing one: 5 is no bool, so the optional default
  // of true is returned.
  EXPECT_EQ(container.TryGetItem<bool>("whole", std::optional<bool>(true)), true);
  EXPECT_EQ(container.TryGetItem<std::int32_t>("whole", std::optional<std::int32_t>()), std::nullopt);
}

TEST(TavrinSaveContainer, SerializesEveryMemberInFileOrder) {
  TavrinSaveContainer container = Committed(MANUAL, {"b", "a"}, {"n=x"});
  container.AddKey("c");
  container.RemoveKey("a");
  container.RemoveItem("n");
  container.SetItem("m", 2);
  // Keys are written in sorted order, so "b" and "a" come out as "a", "b". The pending lists go
  // into the text as they are, and the check after this one shows that writing did not commit
  // them.
  EXPECT_EQ(container.Serialize(false),
            R"({"ContainerInfo":{"ContainerId":4,"ContainerName":"PlayerManual","IsGlobalContainer":false,)"
            R"("IsAutomaticallySaved":false},"SavedKeys":["a","b"],"UnsavedKeys":["c"],"KeysToRemove":["a"],)"
            R"("ItemsToRemove":["n"],"SavedItems":{"n":"x"},"UnsavedItems":{"m":2}})");
  EXPECT_FALSE(NothingPending(container));
  // With true the text shows the committed result: "a" leaves and "c" joins the saved keys, "n"
  // goes, and "m" becomes a saved item.
  EXPECT_EQ(container.Serialize(true),
            R"({"ContainerInfo":{"ContainerId":4,"ContainerName":"PlayerManual","IsGlobalContainer":false,)"
            R"("IsAutomaticallySaved":false},"SavedKeys":["b","c"],"UnsavedKeys":[],"KeysToRemove":[],)"
            R"("ItemsToRemove":[],"SavedItems":{"m":2},"UnsavedItems":{}})");
}

TEST(TavrinSaveContainer, ReadingBackKeepsOnlyTheCommittedContent) {
  TavrinSaveContainer written = Committed(MANUAL, {"k"}, {"text=t"});
  written.SetItem("whole", 7);
  // The fraction is kept in the text, so 2.0 comes back as a double and not as the whole number 2.
  written.SetItem("fraction", 2.0);
  written.SaveChanges();
  written.AddKey("pending");
  written.SetItem("pendingItem", 1);
  const std::string file = written.Serialize(false);

  TavrinSaveContainer read(MANUAL);
  // This pending key must be gone after the read, which replaces what the container held and drops
  // pending changes on both sides.
  read.AddKey("stale");
  std::string error;
  ASSERT_TRUE(read.Deserialize(file, error)) << error;
  EXPECT_EQ(read.SavedKeys(), TavrinSaveContainer::KeySet{"k"});
  EXPECT_TRUE(NothingPending(read));
  EXPECT_FALSE(read.ContainsKey("pending"));
  EXPECT_EQ(read.TryGetItem<std::int64_t>("pendingItem", -1), -1);
  EXPECT_EQ(read.TryGetItem<std::int64_t>("whole", -1), 7);
  EXPECT_EQ(read.TryGetItem<std::int32_t>("whole", -1), -1);
  EXPECT_EQ(read.TryGetItem<double>("fraction", 0.0), 2.0);
  EXPECT_EQ(read.TryGetItem<std::string>("text", ""), "t");
}

TEST(TavrinSaveContainer, ReadingKeepsTheConfiguredInfo) {
  TavrinSaveContainer read(MANUAL);
  std::string error;
  // The id and name in the text differ from those of the container, which keeps its own. A null
  // list of keys is read as an empty one.
  ASSERT_TRUE(read.Deserialize(R"({"ContainerInfo":{"ContainerId":1,"ContainerName":"X"},"SavedKeys":null})", error));
  EXPECT_EQ(read.ContainerInfo(), MANUAL);
  EXPECT_TRUE(read.SavedKeys().empty());
}

TEST(TavrinSaveContainer, ATextThatIsNoContainerFileLeavesTheContainerUnchanged) {
  // This is well-formed JSON, refused only for its depth: 70 arrays inside the two enclosing
  // objects make 72 levels.
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  for (const std::string& text :
       {std::string(""), std::string("not json"), std::string("[]"), std::string(R"({"SavedKeys":5})"),
        std::string(R"({"SavedKeys":[1]})"), std::string(R"({"SavedItems":[]})"), std::string(R"({"SavedKeys":["a")"),
        R"({"SavedItems":{"k":)" + deep + "}}"}) {
    SCOPED_TRACE(text);
    // A container filled anew for each text shows that reading is all or nothing, since its old
    // key and item have to survive the failure.
    TavrinSaveContainer container = Committed(MANUAL, {"k"}, {"i=v"});
    std::string error;
    EXPECT_FALSE(container.Deserialize(text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(container.ContainsKey("k"));
    EXPECT_EQ(container.TryGetItem<std::string>("i", ""), "v");
  }
}

TEST(TavrinSaveContainer, TextsThatAreNotUtf8AreWrittenWithReplacementCharacters) {
  TavrinSaveContainer container(AUTOMATIC);
  // The byte 0xFF cannot occur in UTF-8, and the JSON library throws on such text by default. The
  // replacement character, EF BF BD, keeps the file readable, but the key in it is no longer the
  // one in memory.
  container.AddKey("\xFF");
  const std::string file = container.Serialize(false);
  EXPECT_NE(file.find("\xEF\xBF\xBD"), std::string::npos);
  std::string error;
  EXPECT_TRUE(TavrinSaveContainer(AUTOMATIC).Deserialize(file, error)) << error;
}

}  // namespace

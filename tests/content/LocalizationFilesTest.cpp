// Every translation file is checked against the key list and against what the speech
// screen can show: the typewriter's markup rules, the fonts it draws with and the size
// of the speech box.

#include "tests/content/LocalizationFile.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace content_tests {
namespace {

const std::string LOCALIZATION_DIR = std::string(LUMENHOLD_CONTENT_DIR) + "/text/Localization/";
// These are absolute system paths, so the font check needs the Noto fonts installed there; a font
// that cannot be opened fails that test.
const std::string NOTO_REGULAR = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const std::string NOTO_BOLD = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
const std::string NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Built by the information screen for its single "Ok" button, so it is not in the list.
const std::string OK_KEY = "InformationScreen_Ok";
// Lines the ringleader may say once sixteen beasts are heard; optional, but when written
// they are written in every language.
const std::string OPTIONAL_RUN = "Speech_Special_Beast_Manipulative_";

// Until the speech screen measures its own lines, a line may hold this many letters.
constexpr std::size_t ALPHABETIC_LINE_LIMIT = 140;
constexpr std::size_t CJK_LINE_LIMIT = 70;

// One test parameter. The name builds both the file name, "Localize_<name>.json", and the test's
// name, so it may hold only characters that GoogleTest accepts in a test name.
struct Language {
  std::string name;
  std::size_t lineLimit;
  std::optional<int> cjkFaceIndex; // face of the CJK collection that follows Noto Sans
};

const std::vector<Language> LANGUAGES = {
    {"English", ALPHABETIC_LINE_LIMIT, std::nullopt},
    {"German", ALPHABETIC_LINE_LIMIT, std::nullopt},
    {"French", ALPHABETIC_LINE_LIMIT, std::nullopt},
    {"Italian", ALPHABETIC_LINE_LIMIT, std::nullopt},
    {"Spanish", ALPHABETIC_LINE_LIMIT, std::nullopt},
    {"Portuguese", ALPHABETIC_LINE_LIMIT, std::nullopt},
    {"Japanese", CJK_LINE_LIMIT, 0},
    {"Chinese", CJK_LINE_LIMIT, 2},
    {"Russian", ALPHABETIC_LINE_LIMIT, std::nullopt},
};

// GoogleTest finds this overload by the type's namespace and prints the language's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

// A key ending in "_<n>" belongs to the run named by everything before n.
struct NumberedKey {
  std::string run;
  int number = 0;
};

// The greedy first group reaches to the last underscore, so numbers earlier in the key stay in the
// run: "Speech_Act_2_Beast_Guilt_12" gives the run "Speech_Act_2_Beast_Guilt_" and the number 12.
// A key without an underscore right before its final digits is not numbered. The digits must fit
// an int, since std::stoi throws otherwise.
std::optional<NumberedKey> SplitNumber(const std::string& key) {
  static const std::regex numbered(R"((.*_)([0-9]+))");
  std::smatch match;
  if (!std::regex_match(key, match, numbered)) return std::nullopt;
  return NumberedKey{match[1].str(), std::stoi(match[2].str())};
}

std::map<std::string, int> RunLengths(const std::vector<std::string>& keys) {
  std::map<std::string, int> lengths;
  for (const auto& key : keys) {
    if (const auto numbered = SplitNumber(key)) {
      // A run seen for the first time starts at 0. The highest number equals the count of lines
      // only because the key list test demands runs from 1 without gaps.
      lengths[numbered->run] = std::max(lengths[numbered->run], numbered->number);
    }
  }
  return lengths;
}

std::vector<std::string> KeyList() { return ReadKeyList(LOCALIZATION_DIR + "Keys.txt"); }

LocalizationFile LoadLanguage(const std::string& language) {
  const auto text = ReadWholeFile(LOCALIZATION_DIR + "Localize_" + language + ".json");
  if (!text) {
    LocalizationFile missing;
    // Worded to follow the file name in SetUp's message, as in "Localize_German.json is missing";
    // the errors of ParseLocalization read on in the same way.
    missing.error = "is missing";
    return missing;
  }
  return ParseLocalization(*text);
}

std::vector<int> OptionalRunNumbers(const LocalizationFile& file) {
  std::vector<int> numbers;
  for (const auto& [key, text] : file.texts) {
    const auto numbered = SplitNumber(key);
    if (numbered && numbered->run == OPTIONAL_RUN) numbers.push_back(numbered->number);
  }
  // The map orders keys as strings, which puts "_10" before "_2", so the numbers are sorted again
  // by value.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

TEST(LocalizationKeyList, HoldsEveryKeyOnceWithRunsNumberedFromOneWithoutGaps) {
  const auto keys = KeyList();
  // The exact count guards against keys lost or added unnoticed; a deliberate change to Keys.txt
  // has to change this number too.
  ASSERT_EQ(keys.size(), 362u);
  std::set<std::string> seen;
  std::map<std::string, std::set<int>> runs;
  for (const auto& key : keys) {
    EXPECT_TRUE(seen.insert(ToLowerAscii(key)).second) << key << " is listed twice";
    if (const auto numbered = SplitNumber(key)) runs[numbered->run].insert(numbered->number);
  }
  for (const auto& [run, numbers] : runs) {
    // A run enters the map together with its first number, so no set is empty here. The numbers
    // are distinct and sorted; starting at 1, the last equals the count only without gaps: 1, 2, 4
    // ends at 4 but holds 3 numbers.
    EXPECT_EQ(*numbers.begin(), 1) << run << " does not start at 1";
    EXPECT_EQ(static_cast<std::size_t>(*numbers.rbegin()), numbers.size()) << run << " has a gap";
  }
}

struct MarkupCase {
  std::string text;
  bool wellFormed;
  // Compared only for well-formed cases, so the others leave it empty.
  std::string visible;
};

void PrintTo(const MarkupCase& markupCase, std::ostream* out) { *out << markupCase.text; }

class LocalizationMarkup : public testing::TestWithParam<MarkupCase> {};

TEST_P(LocalizationMarkup, AcceptsOnlyClosedKnownUnnestedTags) {
  const auto scan = ScanMarkup(GetParam().text);
  EXPECT_EQ(scan.error.empty(), GetParam().wellFormed) << GetParam().text << ": " << scan.error;
  // After an error the scan still holds what it had collected, such as "a " from "a <b", so its
  // visible text is not compared.
  if (GetParam().wellFormed) {
    EXPECT_EQ(scan.visible, GetParam().visible);
  }
}

// The rejected cases each break a rule of ScanMarkup. A color needs six or eight hex digits, so
// "#fff" fails; a lone "</b>" fails because it does not match an opening tag; nesting fails
// because the next "<" after an opening tag must begin its own closing tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationMarkup,
    testing::Values(MarkupCase{"<b>Guilt:</b> The ninth of June.", true, "Guilt: The ninth of June."},
                    MarkupCase{"<color=#ffffff>No.</color> <i>x</i>", true, "No. x"},
                    MarkupCase{"<color=#ff000080>a</color><size=30>b</size>", true, "ab"},
                    MarkupCase{"plain", true, "plain"},
                    MarkupCase{"<b>never closed", false, ""},
                    MarkupCase{"<b>a <i>b</i></b>", false, ""},
                    MarkupCase{"<b>a</i>", false, ""},
                    MarkupCase{"<color=red>a</color>", false, ""},
                    MarkupCase{"<color=#fff>a</color>", false, ""},
                    MarkupCase{"<u>a</u>", false, ""},
                    MarkupCase{"<b></b>", false, ""},
                    MarkupCase{"a </b>", false, ""},
                    MarkupCase{"a > b", false, ""},
                    MarkupCase{"a <b", false, ""}));

TEST(LocalizationFileParse, SeesMembersThatDifferOnlyInCase) {
  const auto file = ParseLocalization(R"({"Game_Title": "a", "game_title": "b", "Game_Talk": "c"})");
  ASSERT_TRUE(file.error.empty()) << file.error;
  // The names come back in file order and with their case kept, which the duplicate check relies
  // on.
  EXPECT_EQ(file.memberNames, (std::vector<std::string>{"Game_Title", "game_title", "Game_Talk"}));
}

// The four inputs fail at different steps: the byte order mark before parsing, the number and the
// array after it, and the trailing comma in the JSON parser itself.
TEST(LocalizationFileParse, RejectsByteOrderMarkAndNonTextMembers) {
  EXPECT_FALSE(ParseLocalization("\xEF\xBB\xBF{}").error.empty());
  EXPECT_FALSE(ParseLocalization(R"({"Game_Title": 3})").error.empty());
  EXPECT_FALSE(ParseLocalization(R"(["Game_Title"])").error.empty());
  EXPECT_FALSE(ParseLocalization(R"({"Game_Title": "a",})").error.empty());
}

// A unique_ptr does not call its deleter on null, so a font that failed to open can sit in the
// chain until the test reports it.
struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

class LocalizationFileTest : public testing::TestWithParam<Language> {
protected:
  // Runs once for the whole suite. The result is kept rather than asserted, so a failed start of
  // SDL_ttf fails only the font test and leaves the text checks running.
  static void SetUpTestSuite() { _ttfReady = TTF_Init() == 0; }
  static void TearDownTestSuite() {
    if (_ttfReady) TTF_Quit();
  }

  // A fatal failure here keeps the test body from running, so every test can rely on a filled key
  // list and a file parsed without error. ReadKeyList returns an empty list for a file it cannot
  // open, hence the message.
  void SetUp() override {
    _keys = KeyList();
    ASSERT_FALSE(_keys.empty()) << "Keys.txt is missing";
    _file = LoadLanguage(GetParam().name);
    ASSERT_TRUE(_file.error.empty()) << "Localize_" << GetParam().name << ".json " << _file.error;
  }

  // The fonts the game draws this language with, in the order it falls back through them.
  std::vector<FontHandle> OpenFontChain() const {
    std::vector<FontHandle> chain;
    chain.emplace_back(TTF_OpenFont(NOTO_REGULAR.c_str(), 24));
    chain.emplace_back(TTF_OpenFont(NOTO_BOLD.c_str(), 24));
    if (GetParam().cjkFaceIndex) {
      chain.emplace_back(TTF_OpenFontIndex(NOTO_CJK.c_str(), 24, *GetParam().cjkFaceIndex));
    }
    return chain;
  }

  static inline bool _ttfReady = false;
  std::vector<std::string> _keys;
  LocalizationFile _file;
};

TEST_P(LocalizationFileTest, HoldsEveryKeyOfTheListWithText) {
  for (const auto& key : _keys) {
    const auto entry = _file.texts.find(key);
    if (entry == _file.texts.end()) {
      ADD_FAILURE() << key << " is missing";
    } else {
      // A text of nothing but spaces and line breaks counts as empty.
      EXPECT_NE(entry->second.find_first_not_of(" \n"), std::string::npos) << key << " is empty";
    }
  }
  // The key list does not hold this key, so the loop above has not covered it.
  const auto ok = _file.texts.find(OK_KEY);
  ASSERT_NE(ok, _file.texts.end()) << OK_KEY << " is missing";
  EXPECT_FALSE(ok->second.empty());
}

TEST_P(LocalizationFileTest, HasNoKeyTwiceIgnoringCase) {
  std::set<std::string> seen;
  // Uses the recorded names, not the texts, because the map has already merged exact duplicates.
  for (const auto& name : _file.memberNames) {
    EXPECT_TRUE(seen.insert(ToLowerAscii(name)).second) << name << " appears twice";
  }
}

TEST_P(LocalizationFileTest, HasOnlyListedKeysSoEveryRunEndsWhereTheListSays) {
  const std::set<std::string> listed(_keys.begin(), _keys.end());
  const auto runLengths = RunLengths(_keys);
  for (const auto& [key, text] : _file.texts) {
    if (listed.contains(key) || key == OK_KEY) continue;
    const auto numbered = SplitNumber(key);
    if (numbered && numbered->run == OPTIONAL_RUN) continue;
    // Separates two mistakes in the message: with a run of 5 lines, a key ending in 6 goes beyond
    // the run, while a key of an unlisted run is simply unknown.
    if (numbered && runLengths.contains(numbered->run)) {
      ADD_FAILURE() << key << " goes beyond the run of " << runLengths.at(numbered->run);
    } else {
      ADD_FAILURE() << key << " is not a known key";
    }
  }
  const auto optional = OptionalRunNumbers(_file);
  for (std::size_t i = 0; i < optional.size(); ++i) {
    // The numbers are sorted, so each must be its position plus one: 1, 3 fails at the second
    // place, where 2 is expected.
    EXPECT_EQ(optional[i], static_cast<int>(i + 1)) << OPTIONAL_RUN << " is not numbered 1, 2, ...";
  }
  // English is the reference; for the English file itself this compares equal.
  EXPECT_EQ(optional, OptionalRunNumbers(LoadLanguage("English")))
      << OPTIONAL_RUN << " lines differ from English";
}

TEST_P(LocalizationFileTest, MarkupIsWellFormed) {
  for (const auto& [key, text] : _file.texts) {
    const auto scan = ScanMarkup(text);
    EXPECT_TRUE(scan.error.empty()) << key << ": " << scan.error;
  }
}

TEST_P(LocalizationFileTest, FontChainDrawsEveryCharacter) {
  ASSERT_TRUE(_ttfReady) << TTF_GetError();
  const auto chain = OpenFontChain();
  // Stops before a null font could reach the glyph lookup below.
  for (const auto& font : chain) ASSERT_NE(font, nullptr) << TTF_GetError();
  for (const auto& [key, text] : _file.texts) {
    for (const char32_t codePoint : DecodeUtf8(ScanMarkup(text).visible)) {
      // Spaces and line breaks need no visible glyph, so no font is asked for them.
      if (codePoint == U' ' || codePoint == U'\n') continue;
      // One font of the chain is enough, as drawing falls back from one to the next.
      const bool drawn = std::any_of(chain.begin(), chain.end(), [codePoint](const FontHandle& font) {
        return TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(codePoint)) != 0;
      });
      // Prints the code point in hexadecimal, for example U+E9 for "é".
      EXPECT_TRUE(drawn) << key << ": no font draws U+" << std::hex << std::uppercase
                         << static_cast<std::uint32_t>(codePoint);
    }
  }
}

TEST_P(LocalizationFileTest, EveryLineFitsTheSpeechBox) {
  for (const auto& [key, text] : _file.texts) {
    // Counts code points without tags, not bytes: "<b>Guilt:</b> The ninth of June." has 25
    // letters, and "é" counts once though it takes two bytes. Spaces and line breaks count as
    // well.
    const auto letters = DecodeUtf8(ScanMarkup(text).visible).size();
    EXPECT_LE(letters, GetParam().lineLimit) << key << " has " << letters << " letters";
  }
}

// The last argument names each test after its language instead of its index.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizationFileTest, testing::ValuesIn(LANGUAGES),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.name; });

} // namespace
} // namespace content_tests

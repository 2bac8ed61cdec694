/*
 * Pins down the JSON reader and writer by what they accept, refuse, write back and log.
 * Parameterized cases send texts through TavrinJsonObject::Parse and compare either the compact
 * ToString result or the exact error lines. The remaining tests build or parse objects and arrays
 * and check accessors, member order, deep copies and number output. A LogCapture collects log
 * lines from its construction on, so each test creates it just before the calls whose lines it
 * checks.
 */
#include "framework/core/TavrinJsonObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/LogCapture.h"

namespace {

// The two texts differ where reading loses something: spaces, a trailing comma, text after the
// object, or the way a number was spelled.
struct Accepted {
  const char* text;
  const char* written;
};

// Test lists show the text each case parses.
void PrintTo(const Accepted& accepted, std::ostream* out) { *out << '"' << accepted.text << '"'; }

class TavrinJsonObjectAccepts : public testing::TestWithParam<Accepted> {};

// Parsing must also be silent: an accepted text that logs a line fails here even when its output
// matches.
TEST_P(TavrinJsonObjectAccepts, AndWritesBackCompactly) {
  LogCapture log;
  const auto parsed = TavrinJsonObject::Parse(GetParam().text);
  ASSERT_TRUE(parsed.has_value()) << GetParam().text;
  EXPECT_EQ(parsed->ToString(), GetParam().written);
  EXPECT_TRUE(log.Lines().empty());
}

// Numbers are read into doubles and written anew, so 1.5E-7 comes back as 1.5E-07 and -2. as -2.
// Strings and names come back byte for byte, including UTF-8 text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TavrinJsonObjectAccepts,
    testing::Values(Accepted{"{}", "{}"}, Accepted{"{\"a\":[]}", "{\"a\":[]}"},
                    // A comma before a closing bracket or brace is accepted.
                    Accepted{"{\"a\":[1,2,],}", "{\"a\":[1,2]}"},
                    // Text after the outermost object is not looked at.
                    Accepted{"{\"a\":1} and then [whatever", "{\"a\":1}"},
                    // White space before a delimiter is part of the number text.
                    Accepted{"{\"a\": 12 }", "{\"a\":12}"},
                    Accepted{"{\"a\":12\r\n}", "{\"a\":12}"},
                    // A repeated name keeps the last value at the first name's place.
                    Accepted{"{\"b\":1,\"a\":2,\"b\":3}", "{\"b\":3,\"a\":2}"},
                    // Strings keep escapes as they stand, an escaped quote does not end them.
                    Accepted{R"({"a":"x\"y","u":"\u00e9\n"})", R"({"a":"x\"y","u":"\u00e9\n"})"},
                    Accepted{"{\"o\":{\"t\":true,\"f\":false,\"n\":null},\"s\":\"\",\"e\":{}}",
                             "{\"o\":{\"t\":true,\"f\":false,\"n\":null},\"s\":\"\",\"e\":{}}"},
                    Accepted{"{\"a\":[[1,[2]],{\"b\":[]}],\"c\":3}", "{\"a\":[[1,[2]],{\"b\":[]}],\"c\":3}"},
                    Accepted{"{\"n\":-0.25,\"big\":1e20,\"small\":1.5E-7,\"p\":-.5,\"q\":-2.}",
                             "{\"n\":-0.25,\"big\":1E+20,\"small\":1.5E-07,\"p\":-0.5,\"q\":-2}"},
                    // Unicode spaces (no-break space, ideographic space) count as white space.
                    Accepted{"\xC2\xA0{\t\"a\"\xE3\x80\x80:\n true }", "{\"a\":true}"},
                    Accepted{"{\"\xC3\xA9t\xC3\xA9\":\"\xE6\x97\xA5\"}", "{\"\xC3\xA9t\xC3\xA9\":\"\xE6\x97\xA5\"}"}));

// The lines are the complete expected log in order. An empty list means the text is refused in
// silence, as the empty text is.
struct Refused {
  const char* text;
  std::vector<std::string> lines;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// that declares Refused.
void PrintTo(const Refused& refused, std::ostream* out) { *out << '"' << refused.text << '"'; }

class TavrinJsonObjectRefuses : public testing::TestWithParam<Refused> {};

TEST_P(TavrinJsonObjectRefuses, WithItsErrorLines) {
  LogCapture log;
  EXPECT_FALSE(TavrinJsonObject::Parse(GetParam().text).has_value());
  EXPECT_EQ(log.Lines(), GetParam().lines) << GetParam().text;
}

// Builds the usual one-line error. Positions count from zero: in {"a":tru} the value starts at
// index 5, after the brace, the quoted name and the colon, and that start is reported rather than
// the place where the word breaks off.
std::vector<std::string> Expecting(std::string what, int position) {
  return {"Invalid json string, expecting " + what + " at " + std::to_string(position)};
}

// Position 5 recurs because most of these texts open with the five characters {"a": before the bad
// value. When the value itself is good, the character after it is reported instead: true fills 5
// to 8 in {"a":truex}, so the x is at 9. A value may begin with a minus sign but not with a plus
// or a dot, which is why .5 is refused here while -.5 is accepted above.
INSTANTIATE_TEST_SUITE_P(
    Texts, TavrinJsonObjectRefuses,
    testing::Values(Refused{"", {}}, Refused{"[1,2]", Expecting("{", 0)},
                    Refused{"{\"a\":+1}", Expecting("beginning of value", 5)},
                    Refused{"{\"a\":1x}", Expecting("valid number", 5)},
                    Refused{"{\"a\":-inf}", Expecting("valid number", 5)},
                    Refused{"{\"a\":1e999}", Expecting("valid number", 5)},
                    Refused{"{\"a\":0x10}", Expecting("valid number", 5)},
                    Refused{"{\"a\":1 2}", Expecting("valid number", 5)},
                    Refused{"{\"a\":tru}", Expecting("true", 5)},
                    Refused{"{\"a\":fals}", Expecting("false", 5)},
                    Refused{"{\"a\":truex}", Expecting(", } ]", 9)},
                    Refused{"{\"a\":nul}", Expecting("null", 5)},
                    Refused{"{\"a\" 1}", Expecting(":", 5)},
                    Refused{"{\"a\":]", Expecting("valid array", 5)},
                    Refused{"{\"a\":.5}", Expecting("beginning of value", 5)},
                    // A number runs to the next delimiter, so what follows it is part of it.
                    Refused{"{\"a\":1;\"b\":2}", Expecting("valid number", 5)},
                    Refused{"{\"a\":\"x\";}", Expecting(", } ]", 8)},
                    Refused{"{", {"Unexpected end of string"}},
                    Refused{"{ \n\t ", {"Unexpected end of string"}},
                    Refused{"{\"a\":1", {"Unexpected end of string"}},
                    Refused{"{\"a\":[1,2]", {"Unexpected end of string"}},
                    // A bad name or string logs the string reader's line, then its own.
                    Refused{"{a:1}",
                            {"Invalid json string, expecting \" at 1", "Invalid json string, expecting key string at 1"}},
                    Refused{"{\"a\":\"abc}", {"Invalid json string, expecting \" at 6",
                                              "Invalid json string, expecting string value at 5"}},
                    Refused{"{\"a\":\"", {"Invalid json string, expecting \" at 5",
                                          "Invalid json string, expecting string value at 5"}},
                    Refused{"{\"a\\\":1}", {"Invalid json string, expecting \" at 2",
                                            "Invalid json string, expecting key string at 1"}}));

TEST(TavrinJsonObject, StringsAreReadWithoutUnescaping) {
  const auto parsed = TavrinJsonObject::Parse(R"({"quote":"x\"y","code":"\u00e9"})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->GetString("quote"), R"(x\"y)");
  EXPECT_EQ(parsed->GetString("code"), R"(\u00e9)");
}

TEST(TavrinJsonObject, ParsedValuesHaveTheirTypes) {
  const auto parsed = TavrinJsonObject::Parse(R"({"s":"t","n":2.5,"o":{"x":1},"a":[true],"b":false,"z":null})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->GetValue("s")->Type, TavrinJsonValueType::String);
  EXPECT_EQ(parsed->GetNumber("n"), 2.5);
  // The ASSERT before each dereference ends the test on a null pointer, where EXPECT would go on
  // and crash.
  ASSERT_NE(parsed->GetObject("o"), nullptr);
  EXPECT_EQ(parsed->GetObject("o")->GetNumber("x"), 1.0);
  ASSERT_NE(parsed->GetArray("a"), nullptr);
  EXPECT_TRUE((*parsed->GetArray("a"))[0].Boolean);
  EXPECT_EQ(parsed->GetValue("b")->Type, TavrinJsonValueType::Boolean);
  EXPECT_EQ(parsed->GetValue("z")->Type, TavrinJsonValueType::Null);
}

TEST(TavrinJsonObject, MissingMembersLogTheKeyAndGiveFallbacks) {
  const TavrinJsonObject empty;
  LogCapture log;
  // NaN is unequal to itself, so EXPECT_EQ cannot check this fallback. The sign is checked as
  // well, because the sign bit of a NaN can be set and isnan does not tell the two apart.
  const double number = empty.GetNumber("missing");
  EXPECT_TRUE(std::isnan(number));
  EXPECT_FALSE(std::signbit(number));
  EXPECT_EQ(empty.GetString("missing"), "");
  EXPECT_FALSE(empty.GetBoolean("flag"));
  EXPECT_EQ(empty.GetObject("child"), nullptr);
  EXPECT_EQ(empty.GetArray("list"), nullptr);
  EXPECT_EQ(empty.GetValue("quiet"), nullptr);
  EXPECT_FALSE(empty.ContainsKey("quiet"));
  // There are five lines for seven lookups: GetValue and ContainsKey stay silent, so they suit
  // keys that may be absent. GetString marks its line with "(string)", which the other getters do
  // not.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"missing == null", "missing(string) == null", "flag == null",
                                                   "child == null", "list == null"}));
}

// Getters do not compare the value's type with the one asked for. A string value "8" has its
// number field at 0, so GetNumber gives 0 and converts nothing. The member exists, so no line is
// logged either, and a caller who must tell a wrong type from a real 0 has to look at Type.
TEST(TavrinJsonObject, AccessorsReadTheirFieldWhateverTheType) {
  TavrinJsonObject object;
  object.Add("text", "8");
  object.Add("number", 8);
  LogCapture log;
  EXPECT_EQ(object.GetNumber("text"), 0.0);
  EXPECT_EQ(object.GetString("number"), "");
  EXPECT_EQ(object.GetObject("number"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(TavrinJsonObject, MembersKeepTheOrderOfTheirFirstAddition) {
  TavrinJsonObject object;
  object.Add("MusicLevel", 8);
  object.Add("SoundLevel", 1);
  object.Add("CurrentLanguage", "English");
  // Adding a name that is already there replaces its value in place, so MusicLevel stays first
  // with 3.
  object.Add("MusicLevel", 3);
  EXPECT_EQ(object.ToString(), R"({"MusicLevel":3,"SoundLevel":1,"CurrentLanguage":"English"})");
  object.Remove("MusicLevel");
  object.Remove("NotThere");
  // After Remove the name counts as new, so this addition goes to the end. Removing the unknown
  // name before it changed nothing.
  object.Add(TavrinJsonObject::Member{"MusicLevel", 4});
  EXPECT_EQ(object.ToString(), R"({"SoundLevel":1,"CurrentLanguage":"English","MusicLevel":4})");
  object.Clear();
  EXPECT_EQ(object.ToString(), "{}");
}

// Both the nested object and the nested array are changed through the copy. If copies shared their
// children, the original would show x as 2 and a second list item.
TEST(TavrinJsonObject, CopiesAreDeep) {
  auto original = TavrinJsonObject::Parse(R"({"child":{"x":1},"list":[1]})");
  ASSERT_TRUE(original.has_value());
  TavrinJsonObject copy = *original;
  copy.GetObject("child")->Add("x", 2);
  copy.GetArray("list")->Add(2);
  EXPECT_EQ(original->ToString(), R"({"child":{"x":1},"list":[1]})");
  EXPECT_EQ(copy.ToString(), R"({"child":{"x":2},"list":[1,2]})");
}

struct Written {
  TavrinJsonValue value;
  const char* text;
};

// Fifteen significant digits hide the rounding error of binary sums: 0.1 + 0.2 is
// 0.30000000000000004 at seventeen digits but 0.3 here. The cost is that longer numbers are
// rounded, as 123456789012345678 shows. Strings go out between quotes with no escapes added, which
// matches a reader that leaves escapes in place. A value made from the bare type Object or Array
// has no content and is written as null, unlike an empty TavrinJsonArray, which gives [].
TEST(TavrinJsonValue, WriterUsesFifteenDigitsAndTheInvariantForm) {
  const std::vector<Written> cases = {
      {8, "8"},
      {0.25, "0.25"},
      {-3.5, "-3.5"},
      {0.1 + 0.2, "0.3"},
      {1e20, "1E+20"},
      {1e-5, "1E-05"},
      {0.0001, "0.0001"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {std::nan(""), "NaN"},
      {HUGE_VAL, "Infinity"},
      {-HUGE_VAL, "-Infinity"},
      {true, "true"},
      {"as \"is\"", "\"as \"is\"\""},
      {TavrinJsonValue(TavrinJsonValueType::Null), "null"},
      {TavrinJsonValue(TavrinJsonValueType::Object), "null"},
      {TavrinJsonValue(TavrinJsonValueType::Array), "null"},
      {TavrinJsonValue(TavrinJsonValueType::String), "\"\""},
      {TavrinJsonArray(), "[]"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
}

TEST(TavrinJsonArray, ParsesTopLevelArraysOnly) {
  const auto parsed = TavrinJsonArray::Parse(R"([1,"two",[true],{}])");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->Length(), 4);
  EXPECT_EQ(parsed->ToString(), R"([1,"two",[true],{}])");
  LogCapture log;
  // An object text is turned down without a log line, whereas an array that breaks off is
  // reported.
  EXPECT_FALSE(TavrinJsonArray::Parse(R"({"a":1})").has_value());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(TavrinJsonArray::Parse("[1,").has_value());
  // The position is not an index into the caller's text: "[1," has only three characters, so its
  // end would be 3, yet 15 is reported. Positions from this Parse are shifted by 12.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Invalid json string, expecting beginning of value at 15"});
}

// A bad index in Remove is logged and ignored, with the current length in the message, while
// reading through operator[] throws. After the valid Remove(1) two values are left, so index 2 is
// the first one out of range.
TEST(TavrinJsonArray, RemoveOutsideTheRangeLogsAndKeepsTheValues) {
  TavrinJsonArray array;
  for (int i = 0; i < 3; ++i) array.Add(i);
  LogCapture log;
  array.Remove(5);
  array.Remove(-1);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"index out of range: 5 (Expected 0 <= index < 3)",
                                                   "index out of range: -1 (Expected 0 <= index < 3)"}));
  array.Remove(1);
  EXPECT_EQ(array.ToString(), "[0,2]");
  EXPECT_THROW(array[2], std::out_of_range);
}

// The left side holds a nested array so that a shallow copy would show: adding 1 through the sum
// must leave the left operand's inner array empty.
TEST(TavrinJsonArray, SumCopiesBothSidesInOrder) {
  TavrinJsonArray left;
  left.Add(TavrinJsonArray());
  TavrinJsonArray right;
  right.Add("r");
  TavrinJsonArray sum = left + right;
  sum[0].Array->Add(1);
  EXPECT_EQ(sum.ToString(), R"([[1],"r"])");
  EXPECT_EQ(left.ToString(), "[[]]");
}

}  // namespace

/*
 * Pins down the byte layout and the limits of a binary stream that writes and reads through one
 * shared position. A table of cases covers the layout in both directions: write, compare bytes,
 * then read the same bytes from a new stream. The remaining tests cover the edges, where Length
 * marks the end of the data, Position the next byte, and the backing array the hard bound. They
 * also fix how far a failed call has moved the stream, and the exact error text.
 */
#include "framework/data/TavrinBitStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using Bytes = std::vector<std::uint8_t>;
using DateTime = TavrinBitStream::DateTime;

// GetByte has its own message; the wider reads, GetBoolean among them, report the GetBytes one.
constexpr const char* GET_BYTE = "NetworkMessage GetByte() out of range.";
constexpr const char* GET_BYTES = "NetworkMessage GetBytes() out of range.";
constexpr const char* FULL = "NetworkMessage buffer is full.";

DateTime At(int year, unsigned month, unsigned day, int hours, int minutes, int seconds, std::int64_t ticks) {
  using namespace std::chrono;
  // Builds a local time without a time zone. The last argument is the part below one second,
  // counted in ticks of which 10000000 make a second.
  return local_days{std::chrono::year{year} / month / day} + std::chrono::hours{hours} +
         std::chrono::minutes{minutes} + std::chrono::seconds{seconds} + TavrinBitStream::Ticks{ticks};
}

const DateTime SOME_DATE = At(2024, 5, 1, 12, 30, 15, 1234567);
// The last tick that can be written; one more would fall in the year 10000 and is refused.
const DateTime LAST_DATE = At(9999, 12, 31, 23, 59, 59, 9999999);

// One row of the layout table: a writer, the exact bytes it must produce, and a reader that checks
// the value.
struct LayoutCase {
  const char* name;
  std::function<void(TavrinBitStream&)> write;
  Bytes bytes;
  // Reads the value back and tells whether it is the one written.
  std::function<bool(TavrinBitStream&)> readsBack;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Failures then show the case name instead of a raw dump of the object.
void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }

// Numbers are stored low byte first: 0xABCD gives CD AB, and -2 as 16 bits gives FE FF in two's
// complement. Doubles store their IEEE 754 bits the same way, so 1.0 ends in F0 3F. Dates are a
// 64-bit tick count from TICKS_EPOCH, which itself is eight zero bytes.
const std::vector<LayoutCase>& LayoutCases() {
  using S = TavrinBitStream;
  // A string has a 16-bit length in bytes, not characters, so the two-byte letter in StringEAcute
  // has length 2. A nullable value starts with a flag: 0 for none with nothing after it, 1
  // followed by the plain layout. A nullable empty string is written as none and so comes back as
  // none. Names become test names and must be unique and alphanumeric.
  static const std::vector<LayoutCase> cases{
      {"Byte", [](S& s) { s.AddByte(0xAB); }, {0xAB}, [](S& s) { return s.GetByte() == 0xAB; }},
      {"Bytes", [](S& s) { s.AddBytes(Bytes{1, 2, 3}); }, {1, 2, 3}, [](S& s) { return s.GetBytes(3) == Bytes{1, 2, 3}; }},
      {"NoBytes", [](S& s) { s.AddBytes(Bytes{}); }, {}, [](S& s) { return s.GetBytes(0).empty(); }},
      {"UInt16", [](S& s) { s.AddUInt16(0xABCD); }, {0xCD, 0xAB}, [](S& s) { return s.GetUInt16() == 0xABCD; }},
      {"Int16", [](S& s) { s.AddInt16(-2); }, {0xFE, 0xFF}, [](S& s) { return s.GetInt16() == -2; }},
      {"UInt32", [](S& s) { s.AddUInt32(0xDEADBEEF); }, {0xEF, 0xBE, 0xAD, 0xDE},
       [](S& s) { return s.GetUInt32() == 0xDEADBEEF; }},
      {"Int32One", [](S& s) { s.AddInt32(1); }, {1, 0, 0, 0}, [](S& s) { return s.GetInt32() == 1; }},
      {"Int32MinusOne", [](S& s) { s.AddInt32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}, [](S& s) { return s.GetInt32() == -1; }},
      {"Int64", [](S& s) { s.AddInt64(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1},
       [](S& s) { return s.GetInt64() == 0x0102030405060708; }},
      {"Int64MinusTwo", [](S& s) { s.AddInt64(-2); }, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](S& s) { return s.GetInt64() == -2; }},
      {"DoubleOne", [](S& s) { s.AddDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
       [](S& s) { return s.GetDouble() == 1.0; }},
      {"DoubleMinusHalf", [](S& s) { s.AddDouble(-0.5); }, {0, 0, 0, 0, 0, 0, 0xE0, 0xBF},
       [](S& s) { return s.GetDouble() == -0.5; }},
      {"BooleanTrue", [](S& s) { s.AddBoolean(true); }, {1}, [](S& s) { return s.GetBoolean(); }},
      {"BooleanFalse", [](S& s) { s.AddBoolean(false); }, {0}, [](S& s) { return !s.GetBoolean(); }},
      {"DateTimeFirstTick", [](S& s) { s.AddDateTime(S::TICKS_EPOCH); }, {0, 0, 0, 0, 0, 0, 0, 0},
       [](S& s) { return s.GetDateTime() == S::TICKS_EPOCH; }},
      {"DateTime", [](S& s) { s.AddDateTime(SOME_DATE); }, {0x07, 0x3C, 0x17, 0x74, 0xDA, 0x69, 0xDC, 0x08},
       [](S& s) { return s.GetDateTime() == SOME_DATE; }},
      {"DateTimeLastTick", [](S& s) { s.AddDateTime(LAST_DATE); }, {0xFF, 0x3F, 0x37, 0xF4, 0x75, 0x28, 0xCA, 0x2B},
       [](S& s) { return s.GetDateTime() == LAST_DATE; }},
      {"StringEmpty", [](S& s) { s.AddString(""); }, {0, 0}, [](S& s) { return s.GetString().empty(); }},
      {"StringAscii", [](S& s) { s.AddString("abc"); }, {3, 0, 'a', 'b', 'c'}, [](S& s) { return s.GetString() == "abc"; }},
      {"StringEAcute", [](S& s) { s.AddString("\xC3\xA9"); }, {2, 0, 0xC3, 0xA9},
       [](S& s) { return s.GetString() == "\xC3\xA9"; }},
      {"NullableStringNone", [](S& s) { s.AddNullableString(std::nullopt); }, {0},
       [](S& s) { return !s.GetNullableString(); }},
      {"NullableStringEmptyIsNone", [](S& s) { s.AddNullableString(""); }, {0},
       [](S& s) { return !s.GetNullableString(); }},
      {"NullableString", [](S& s) { s.AddNullableString("a"); }, {1, 1, 0, 'a'},
       [](S& s) { return s.GetNullableString() == "a"; }},
      {"NullableUInt16None", [](S& s) { s.AddNullableUInt16(std::nullopt); }, {0},
       [](S& s) { return !s.GetNullableUInt16(); }},
      {"NullableUInt16", [](S& s) { s.AddNullableUInt16(7); }, {1, 7, 0}, [](S& s) { return s.GetNullableUInt16() == 7; }},
      {"NullableUInt32", [](S& s) { s.AddNullableUInt32(0x01020304); }, {1, 4, 3, 2, 1},
       [](S& s) { return s.GetNullableUInt32() == 0x01020304u; }},
      {"NullableInt16", [](S& s) { s.AddNullableInt16(-1); }, {1, 0xFF, 0xFF},
       [](S& s) { return s.GetNullableInt16() == -1; }},
      {"NullableInt32None", [](S& s) { s.AddNullableInt32(std::nullopt); }, {0},
       [](S& s) { return !s.GetNullableInt32(); }},
      {"NullableInt32", [](S& s) { s.AddNullableInt32(5); }, {1, 5, 0, 0, 0}, [](S& s) { return s.GetNullableInt32() == 5; }},
      {"NullableInt64", [](S& s) { s.AddNullableInt64(-2); }, {1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](S& s) { return s.GetNullableInt64() == -2; }},
      {"NullableDouble", [](S& s) { s.AddNullableDouble(1.0); }, {1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
       [](S& s) { return s.GetNullableDouble() == 1.0; }},
      {"NullableBooleanFalse", [](S& s) { s.AddNullableBoolean(false); }, {1, 0},
       [](S& s) { return s.GetNullableBoolean() == false; }},
      {"NullableBooleanNone", [](S& s) { s.AddNullableBoolean(std::nullopt); }, {0},
       [](S& s) { return !s.GetNullableBoolean(); }},
      {"NullableDateTime", [](S& s) { s.AddNullableDateTime(SOME_DATE); },
       {1, 0x07, 0x3C, 0x17, 0x74, 0xDA, 0x69, 0xDC, 0x08}, [](S& s) { return s.GetNullableDateTime() == SOME_DATE; }},
      {"NullableDateTimeNone", [](S& s) { s.AddNullableDateTime(std::nullopt); }, {0},
       [](S& s) { return !s.GetNullableDateTime(); }},
  };
  return cases;
}

class TavrinBitStreamLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(TavrinBitStreamLayout, WritesTheBytesAndReadsThemBack) {
  const LayoutCase& layout = GetParam();
  TavrinBitStream written;
  layout.write(written);
  EXPECT_EQ(written.ToArray(), layout.bytes);
  EXPECT_EQ(written.Length(), static_cast<std::int32_t>(layout.bytes.size()));
  EXPECT_EQ(written.Position(), written.Length());

  // The stream works directly in the caller's array, so it needs a modifiable copy of the constant
  // row.
  Bytes bytes = layout.bytes;
  TavrinBitStream read(bytes);
  EXPECT_TRUE(layout.readsBack(read));
  // Ending at the length shows that the reader took all the bytes the writer made, no more and no
  // fewer.
  EXPECT_EQ(read.Position(), read.Length());
}

INSTANTIATE_TEST_SUITE_P(EveryValue, TavrinBitStreamLayout, testing::ValuesIn(LayoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(TavrinBitStream, ValuesFollowOneAnotherInWriteOrder) {
  TavrinBitStream stream;
  stream.AddInt32(1);
  stream.AddString("\xC3\xA9");
  stream.AddNullableInt32(std::nullopt);
  stream.AddUInt16(0xABCD);
  // There is no padding or type tag between values: 4 + 4 + 1 + 2 = 11 bytes. The reader must
  // therefore ask for the same types in the same order.
  EXPECT_THAT(stream.ToArray(), ElementsAre(1, 0, 0, 0, 2, 0, 0xC3, 0xA9, 0, 0xCD, 0xAB));
  // Writing left the position at the end; reads use the same one, so it has to be rewound.
  stream.SetPosition(0);
  EXPECT_EQ(stream.GetInt32(), 1);
  EXPECT_EQ(stream.GetString(), "\xC3\xA9");
  EXPECT_FALSE(stream.GetNullableInt32());
  EXPECT_EQ(stream.GetUInt16(), 0xABCD);
}

TEST(TavrinBitStream, AnyNonZeroByteReadsAsTrue) {
  Bytes bytes{0x80, 2, 0};
  TavrinBitStream stream(bytes);
  EXPECT_TRUE(stream.GetBoolean());
  // The flag 2 also counts as present, and the 0 after it is the value. An empty optional would
  // not equal false, so this proves that a value was read.
  EXPECT_EQ(stream.GetNullableBoolean(), false);
}

TEST(TavrinBitStream, IllFormedUtf8ReadsAsReplacementCharacters) {
  Bytes bytes{4, 0, 'a', 0xC3, 'b', 0xFF};
  TavrinBitStream stream(bytes);
  // C3 opens a two-byte sequence that b cannot continue, so it alone is replaced and b is kept; FF
  // never occurs in UTF-8. The literal is split because b is a hex digit and would otherwise be
  // taken into the escape.
  EXPECT_EQ(stream.GetString(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(TavrinBitStream, TheLastFreeByteFitsAndTheNextWriteIsRefused) {
  TavrinBitStream stream;
  for (int i = 0; i < TavrinBitStream::BufferSize; ++i) stream.AddByte(static_cast<std::uint8_t>(i));
  EXPECT_THAT([&] { stream.AddByte(0); }, ThrowsMessage<std::runtime_error>(StrEq(FULL)));
  // The refused write changed neither length nor position.
  EXPECT_EQ(stream.Length(), 4096);
  EXPECT_EQ(stream.Position(), 4096);
}

TEST(TavrinBitStream, TheLimitCountsTheLengthNotThePosition) {
  TavrinBitStream stream;
  stream.JumpBytes(4094);
  stream.SetPosition(0);
  // Rewriting bytes inside the data still fails: the test is Length + size.
  EXPECT_THAT([&] { stream.AddInt32(7); }, ThrowsMessage<std::runtime_error>(StrEq(FULL)));
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(stream.Length(), 4094);
  // 4094 + 2 just reaches 4096, whereas the four bytes before made 4098. The length stays at 4094,
  // since it grows only when a write ends beyond it.
  stream.AddInt16(7);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Length(), 4094);
}

TEST(TavrinBitStream, AStringThatDoesNotFitKeepsItsLengthPrefix) {
  TavrinBitStream stream;
  stream.JumpBytes(4093);
  // The two prefix bytes fit and bring the length to 4095; the three text bytes would need 4098.
  // The two parts are separate writes, and the first is not taken back.
  EXPECT_THAT([&] { stream.AddString("abc"); }, ThrowsMessage<std::runtime_error>(StrEq(FULL)));
  EXPECT_EQ(stream.Length(), 4095);
}

TEST(TavrinBitStream, ATextTooLongForItsLengthPrefixWritesNothing) {
  TavrinBitStream stream;
  // 65536 is one more than a 16-bit prefix can hold. This is checked before the prefix is written,
  // so here nothing is left behind.
  EXPECT_THAT([&] { stream.AddString(std::string(65536, 'x')); }, ThrowsMessage<std::runtime_error>(StrEq(FULL)));
  EXPECT_EQ(stream.Length(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

TEST(TavrinBitStream, ReadsPastTheDataFailAndMoveNothing) {
  Bytes bytes(10, 0);
  TavrinBitStream stream(bytes);
  stream.GetInt32();
  stream.GetInt32();
  // Two reads of four bytes leave 2 of 10, too few for eight. The position stays at 8, so a
  // smaller read can still follow.
  EXPECT_THAT([&] { stream.GetInt64(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  EXPECT_EQ(stream.Position(), 8);
  EXPECT_THAT([&] { stream.GetBytes(3); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  stream.GetBytes(2);
  EXPECT_THAT([&] { stream.GetByte(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTE)));
  EXPECT_THAT([&] { stream.GetBoolean(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  EXPECT_EQ(stream.Position(), 10);
  EXPECT_EQ(stream.Length(), 10);
}

TEST(TavrinBitStream, ASecondPartPastTheDataKeepsTheFirstPartsAdvance) {
  Bytes bytes{5, 0, 'a', 1, 9};
  TavrinBitStream stream(bytes);
  EXPECT_THAT([&] { stream.GetString(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  // The length 5 was read, but only three bytes remain. The position stays behind the prefix, so a
  // caller who wants to retry must set it back.
  EXPECT_EQ(stream.Position(), 2);
  stream.SetPosition(3);
  // Starts at the flag 1, which is consumed; the four value bytes are not there, as only one byte
  // remains.
  EXPECT_THAT([&] { stream.GetNullableInt32(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  EXPECT_EQ(stream.Position(), 4);
}

TEST(TavrinBitStream, NegativeCountsAndPositionsAreOutOfRange) {
  Bytes bytes(8, 0);
  TavrinBitStream stream(bytes);
  EXPECT_THAT([&] { stream.GetBytes(-1); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  // Setting a negative position is accepted as it is. The error comes with the next read, write or
  // jump, and none of them moves it.
  stream.SetPosition(-4);
  EXPECT_THAT([&] { stream.GetInt32(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  stream.SetLength(0);
  EXPECT_THAT([&] { stream.AddInt32(1); }, ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage AddBytes() out of range.")));
  EXPECT_THAT([&] { stream.JumpBytes(-1); }, ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage JumpBytes() out of range.")));
  EXPECT_EQ(stream.Position(), -4);
  EXPECT_EQ(stream.Length(), 0);
}

TEST(TavrinBitStream, AStreamOverACallersArrayWorksInItAndNeverPastIt) {
  Bytes storage(12, 0xEE);
  // The stream gets the first 6 of 12 bytes; the EE bytes behind them would show a write past its
  // end.
  TavrinBitStream stream(std::span<std::uint8_t>(storage).first(6));
  // A stream over an array counts the whole array as data, so the length is cleared before writing
  // from the start.
  stream.SetLength(0);
  stream.AddInt32(0x04030201);
  EXPECT_THAT(storage, ElementsAre(1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE));

  // Four more bytes would end at 8 in an array of 6. The total is far below 4096, so the error is
  // the range one, not the full-buffer one.
  EXPECT_THAT([&] { stream.AddInt32(0); }, ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage AddBytes() out of range.")));
  EXPECT_THAT([&] { stream.JumpBytes(3); }, ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage JumpBytes() out of range.")));
  // The length can be set beyond the array, but reads and ToArray are still held to its 6 bytes.
  stream.SetLength(100);
  EXPECT_THAT([&] { stream.GetInt32(); }, ThrowsMessage<std::out_of_range>(StrEq(GET_BYTES)));
  EXPECT_EQ(stream.ToArray().size(), 6u);
  EXPECT_EQ(stream.Position(), 4);
  EXPECT_EQ(storage[6], 0xEE);
}

TEST(TavrinBitStream, JumpingSkipsBytesWithoutWritingThem) {
  TavrinBitStream stream;
  stream.JumpBytes(3);
  EXPECT_EQ(stream.Length(), 3);
  EXPECT_EQ(stream.Position(), 3);
  EXPECT_THAT(stream.ToArray(), ElementsAre(0, 0, 0));
  // Going back moves only the position; the length keeps the furthest end reached.
  stream.JumpBytes(-3);
  EXPECT_EQ(stream.Length(), 3);
  EXPECT_THAT([&] { stream.JumpBytes(4097); }, ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage JumpBytes() out of range.")));
  EXPECT_EQ(stream.Position(), 0);
}

TEST(TavrinBitStream, TickCountsNoWriterMakesAreRefused) {
  for (const std::int64_t ticks : {std::int64_t{-1}, TavrinBitStream::MAX_TICKS + 1, std::int64_t{-0x4000000000000000}}) {
    TavrinBitStream stream;
    // AddInt64 takes any value, so the bad counts get into the stream and only the date reader
    // refuses them.
    stream.AddInt64(ticks);
    stream.SetPosition(0);
    EXPECT_THAT([&] { stream.GetDateTime(); },
                ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage GetDateTime() out of range.")));
    // Unlike a string with missing text, a refused date leaves the position in front of its eight
    // bytes.
    EXPECT_EQ(stream.Position(), 0);
  }
  TavrinBitStream stream;
  // The writer has the same bounds: one tick before the epoch and one after the last date fail,
  // and nothing is written.
  EXPECT_THAT([&] { stream.AddDateTime(TavrinBitStream::TICKS_EPOCH - TavrinBitStream::Ticks{1}); },
              ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage AddDateTime() out of range.")));
  EXPECT_THAT([&] { stream.AddDateTime(LAST_DATE + TavrinBitStream::Ticks{1}); },
              ThrowsMessage<std::out_of_range>(StrEq("NetworkMessage AddDateTime() out of range.")));
  EXPECT_EQ(stream.Length(), 0);
}

TEST(TavrinBitStream, AFileStreamIsReadWholeIntoABufferOfItsSize) {
  // The explicit length 6 is needed because the text contains zero bytes.
  std::istringstream file(std::string("\x05\x00\x00\x00hi", 6));
  TavrinBitStream stream(file);
  EXPECT_EQ(stream.Length(), 6);
  // The buffer is as large as the file, not the default 4096, and reading starts at its first
  // byte.
  EXPECT_EQ(stream.Buffer().size(), 6u);
  EXPECT_EQ(stream.GetInt32(), 5);
  EXPECT_EQ(stream.GetBytes(2), (Bytes{'h', 'i'}));
}

TEST(TavrinBitStream, AFileStreamThatEndsBeforeItsLengthIsRefused) {
  std::istringstream file("abcdef");
  // The length is that of the whole file, 6, but reading goes on from offset 2 and finds only 4
  // bytes. The constructor throws instead of keeping a partly filled buffer.
  file.seekg(2);
  EXPECT_THAT([&] { TavrinBitStream stream(file); },
              ThrowsMessage<std::runtime_error>(StrEq("NetworkMessage stream ended early.")));
}

}  // namespace

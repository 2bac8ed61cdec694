/*
 * Checks the text formatter in two ways: TryFormat fills a whole format text and gives no value
 * when the text is malformed, and TavrinFormatArgument::Format writes a single value for one
 * format part. The expected texts follow the .NET style, with a dot before decimals and commas
 * between thousands.
 */
#include "framework/core/TavrinFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(TavrinFormat, FillsPlaceholdersWithAlignmentAndFormatParts) {
  EXPECT_EQ(TavrinFormat::TryFormat("Value {0} of {1}", 3, "x"), "Value 3 of x");
  EXPECT_EQ(TavrinFormat::TryFormat("{1}{0}{1}", "a", "b"), "bab");
  EXPECT_EQ(TavrinFormat::TryFormat("[{0,5}][{0,-5}][{1, 3}]", "ab", 7), "[   ab][ab   ][  7]");
  EXPECT_EQ(TavrinFormat::TryFormat("{{{0}}}", 1), "{1}");
  EXPECT_EQ(TavrinFormat::TryFormat("{0,8:F2}|", 3.14159), "    3.14|");
  EXPECT_EQ(TavrinFormat::TryFormat("{0} {1}", true, false), "True False");
}

TEST(TavrinFormat, RefusesMalformedFormats) {
  // Only one argument is passed, so "{1}" is well formed but points past the last index, 0, and is
  // refused like the broken texts.
  for (const char* format : {"{", "}", "{0", "{x}", "{1}", "{0,}", "{0:Q}", "{-1}", "a}b"}) {
    EXPECT_FALSE(TavrinFormat::TryFormat(format, 1).has_value()) << format;
  }
}

struct Case {
  TavrinFormatArgument argument;
  const char* part;
  const char* text;
};

TEST(TavrinFormat, NumbersInTheirStandardForms) {
  // A float is written from its own precision: 0.05f gives 0.05, not the longer digits of its
  // value as a double. X writes -1 as sixteen F digits, so an int is held in 64 bits. The digit
  // after F or N counts decimals, and after D or X it is a minimum number of digits, so 255 with
  // x4 gives 00ff.
  const Case cases[] = {
      {0.05f, "", "0.05"},
      {0.1f, "", "0.1"},
      {1.0f, "", "1"},
      {12345678.0f, "", "12345678"},
      {1e7f, "", "1E+07"},
      {-60.0, "", "-60"},
      {1e15, "", "1E+15"},
      {1234567890123456.0, "", "1234567890123456"},
      {0.1, "", "0.1"},
      {1e20, "", "1E+20"},
      {1e-5, "", "1E-05"},
      {0.0001, "", "0.0001"},
      {123456789012345.0, "", "123456789012345"},
      {-2.5, "", "-2.5"},
      {2.6, "F0", "3"},
      {2.345, "F1", "2.3"},
      {1234567.891, "N", "1,234,567.89"},
      {-1234.5, "N1", "-1,234.5"},
      {0.125, "P1", "12.5 %"},
      {1234.5678, "E2", "1.23E+003"},
      {1234.5678, "e3", "1.235e+003"},
      {1234.5678, "G3", "1.23E+03"},
      {0.5, "G3", "0.5"},
      {42, "", "42"},
      {-42, "D5", "-00042"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFFFFFFFFFF"},
      {1234567, "N0", "1,234,567"},
      {7, "F2", "7.00"},
      {std::uint64_t{18446744073709551615u}, "", "18446744073709551615"},
      {INT64_MIN, "", "-9223372036854775808"},
  };
  for (const auto& [argument, part, text] : cases) EXPECT_EQ(argument.Format(part), text) << part << " " << text;
}

}  // namespace

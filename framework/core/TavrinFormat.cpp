/*
 * Fills composite format strings and turns numbers into text without consulting the locale.
 * TryFormat cuts the string into literal text and items, and hands each item's format part to the
 * argument, which picks the real or the integer path by its stored type. Both paths end in
 * std::to_chars, whose output is then rearranged into the notation asked for. Failure travels
 * upwards as an empty optional, so one bad item makes the whole call give none. Nothing is shared
 * between calls.
 */
#include "framework/core/TavrinFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A finite number as its significant digits and decimal exponent: value = d.ddd x 10^exponent.
struct Digits {
  // The sign is kept apart and the digits hold no point: -1234.5 is negative, "12345" and exponent
  // 3.
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The shortest round-trip digits when `significant` is 0, else rounded to that many.
template <typename T>
Digits DecimalDigits(T value, int significant) {
  // The scientific form puts exactly one digit before the point, so dropping the point gives the
  // digits and the number after 'e' is the exponent. The value must be finite, since "inf" and
  // "nan" have no 'e' to find.
  char buffer[64];
  const auto result = significant > 0
                          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                          significant - 1)
                          : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Digits parsed;
  std::size_t position = 0;
  if (text[position] == '-') {
    parsed.negative = true;
    ++position;
  }
  const std::size_t exponentAt = text.find('e');
  for (; position < exponentAt; ++position) {
    if (text[position] != '.') parsed.digits.push_back(text[position]);
  }
  // from_chars accepts a leading minus but not a plus, so a '+' is stepped over: "e+03" is read
  // from "03", "e-03" from "-03".
  std::from_chars(text.data() + exponentAt + (text[exponentAt + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  parsed.exponent);
  while (parsed.digits.size() > 1 && parsed.digits.back() == '0') parsed.digits.pop_back();
  // Trailing zeros are gone by now, but one digit always stays, so zero is "0" with exponent 0.
  return parsed;
}

// The minimum counts digits without the sign: 7 with a minimum of 2 gives "E+07", and -5 with a
// minimum of 3 gives "E-005".
std::string Exponent(int exponent, int minimumDigits, char letter) {
  std::string text(1, letter);
  text.push_back(exponent < 0 ? '-' : '+');
  std::string number = std::to_string(std::abs(exponent));
  if (static_cast<int>(number.size()) < minimumDigits) number.insert(0, minimumDigits - number.size(), '0');
  return text + number;
}

// The general form: fixed notation while the exponent lies in -5 < exponent < limit,
// scientific with at least two exponent digits otherwise.
std::string General(const Digits& value, int limit, char letter) {
  std::string text = value.negative ? "-" : "";
  const int count = static_cast<int>(value.digits.size());
  if (value.exponent > -5 && value.exponent < limit) {
    // For 0.05 the digits are "5" and the exponent is -2, so one zero goes between "0." and the 5.
    if (value.exponent < 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-value.exponent - 1), '0');
      text += value.digits;
    } else if (value.exponent + 1 >= count) {
      // The digits end at or before the units place: 1200 is "12" with exponent 3 and needs two
      // zeros.
      text += value.digits;
      text.append(static_cast<std::size_t>(value.exponent + 1 - count), '0');
    } else {
      // The point falls inside the digits: 123.45 has exponent 2, so three digits stand before it.
      text += value.digits.substr(0, static_cast<std::size_t>(value.exponent + 1));
      text += '.';
      text += value.digits.substr(static_cast<std::size_t>(value.exponent + 1));
    }
    return text;
  }
  text += value.digits[0];
  if (count > 1) {
    text += '.';
    text += value.digits.substr(1);
  }
  return text + Exponent(value.exponent, 2, letter);
}

// Has to run before any of the digit code, which relies on to_chars giving an ordinary number.
template <typename T>
std::optional<std::string> NonFinite(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return std::nullopt;
}

template <typename T>
std::string Shortest(T value) {
  if (auto special = NonFinite(value)) return *special;
  // Scientific notation from 10^7 on for floats and from 10^15 on for doubles, unless the
  // digits themselves reach further: 12345678 stays as it is, 10000000 becomes 1E+07.
  constexpr int precision = std::numeric_limits<T>::digits10 == 6 ? 7 : 15;
  // T decides how many digits are needed to read the value back, so a float must arrive here as a
  // float.
  const Digits digits = DecimalDigits(value, 0);
  return General(digits, std::max(precision, static_cast<int>(digits.digits.size())), 'E');
}

std::string Fixed(double value, int decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // -0.00 reads as 0.00: the sign of a value that rounds to zero is dropped.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Commas go in from the right, so the positions still to be visited do not shift: "1234567.89"
// becomes "1234,567.89", then "1,234,567.89". Starting after the sign keeps "-123" from turning
// into "-,123".
std::string Grouped(std::string fixed) {
  const std::size_t start = fixed.front() == '-' ? 1 : 0;
  std::size_t integerEnd = fixed.find('.');
  if (integerEnd == std::string::npos) integerEnd = fixed.size();
  for (std::size_t at = integerEnd; at > start + 3; at -= 3) fixed.insert(at - 3, 1, ',');
  return fixed;
}

// Unlike General, this keeps trailing zeros and writes at least three exponent digits: 1234.5 with
// two decimals and 'E' gives "1.23E+003".
std::string Scientific(double value, int decimals, char letter) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, decimals);
  const std::string text(buffer, result.ptr);
  const std::size_t exponentAt = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + exponentAt + (text[exponentAt + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  return text.substr(0, exponentAt) + Exponent(exponent, 3, letter);
}

// Letter 0 means that no format was given, and precision -1 that none was written, which differs
// from 0: "F" shows two decimals, "F0" shows none.
struct FormatPart {
  char letter = 0;
  int precision = -1;
};

// Only the shape is checked here: one character, then optionally a number of at most 99 that
// reaches the end, so "F2" passes and "F2x" fails. Whether the letter suits the value is decided
// by FormatReal and FormatInteger.
std::optional<FormatPart> ParseFormatPart(std::string_view part) {
  if (part.empty()) return FormatPart{};
  FormatPart parsed{part[0], -1};
  if (part.size() > 1) {
    int precision = 0;
    const auto result = std::from_chars(part.data() + 1, part.data() + part.size(), precision);
    if (result.ec != std::errc() || result.ptr != part.data() + part.size() || precision > 99) return std::nullopt;
    parsed.precision = precision;
  }
  return parsed;
}

// Floats arrive widened to double, and isFloat tells the shortest form to narrow them again.
// Without that, 0.05f would print as 0.05000000074505806 instead of 0.05. NaN and the infinities
// return their names whatever the letter, so they get no percent sign either.
std::optional<std::string> FormatReal(double value, FormatPart part, bool isFloat) {
  if (auto special = NonFinite(value)) return *special;
  const int precision = part.precision;
  switch (part.letter) {
    case 0:
    case 'R':
    case 'r':
      return isFloat ? Shortest(static_cast<float>(value)) : Shortest(value);
    case 'G':
    case 'g':
      if (precision <= 0) return isFloat ? Shortest(static_cast<float>(value)) : Shortest(value);
      // The precision is also the exponent limit: 1234.5 with G3 has digits "123" and exponent 3,
      // which is not below 3, and gives "1.23E+03".
      return General(DecimalDigits(value, precision), precision, part.letter == 'G' ? 'E' : 'e');
    case 'F':
    case 'f':
      return Fixed(value, precision < 0 ? 2 : precision);
    case 'N':
    case 'n':
      return Grouped(Fixed(value, precision < 0 ? 2 : precision));
    case 'E':
    case 'e':
      return Scientific(value, precision < 0 ? 6 : precision, part.letter);
    case 'P':
    case 'p':
      return Grouped(Fixed(value * 100.0, precision < 0 ? 2 : precision)) + " %";
    default:
      return std::nullopt;
  }
}

// A width of -1, meaning no precision, pads nothing because the comparison is made in signed int.
std::string PadDigits(std::string digits, int width) {
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

// Sign and magnitude come separately, so the lowest 64-bit value needs no special case. The sign
// is added after padding and does not count towards the width: -42 with D5 gives "-00042".
std::optional<std::string> FormatInteger(std::uint64_t magnitude, bool negative, FormatPart part) {
  switch (part.letter) {
    case 0:
    case 'G':
    case 'g':
    case 'D':
    case 'd':
      return (negative ? "-" : "") + PadDigits(std::to_string(magnitude), part.precision);
    case 'X':
    case 'x': {
      char buffer[24];
      // Negative values are written as their two's complement, like any 64-bit pattern.
      const std::uint64_t bits = negative ? ~magnitude + 1 : magnitude;
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
      std::string text(buffer, result.ptr);
      if (part.letter == 'X') {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      return PadDigits(text, part.precision);
    }
    default: {
      const double value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
      // Refused here because FormatReal would accept it; the other letters go on as a double, and
      // unknown ones fail there.
      if (part.letter == 'R' || part.letter == 'r') return std::nullopt;
      if ((part.letter == 'N' || part.letter == 'n') && part.precision < 0) part.precision = 2;
      return FormatReal(value, part, false);
    }
  }
}

}  // namespace

std::optional<std::string> TavrinFormatArgument::Format(std::string_view formatPart) const {
  // Parsed before the type is known, so a malformed part fails even for a text or a bool, which
  // otherwise ignore it.
  const auto part = ParseFormatPart(formatPart);
  if (!part) return std::nullopt;
  return std::visit(
      [&](const auto& value) -> std::optional<std::string> {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
          return std::string(value ? "True" : "False");
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return FormatReal(value, *part, std::is_same_v<T, float>);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          const bool negative = value < 0;
          // Negating the lowest int64 would overflow. Adding 1 first makes it
          // -9223372036854775807, which can be negated, and the 1 is given back in unsigned
          // arithmetic.
          const std::uint64_t magnitude =
              negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
          return FormatInteger(magnitude, negative, *part);
        } else {
          return FormatInteger(value, false, *part);
        }
      },
      _value);
}

std::optional<std::string> TavrinFormat::TryFormat(std::string_view format,
                                                    std::span<const TavrinFormatArgument> arguments) {
  std::string text;
  text.reserve(format.size() + 16 * arguments.size());
  std::size_t position = 0;
  while (position < format.size()) {
    const char c = format[position];
    if (c == '}') {
      // Outside an item a closing brace has to be doubled; a single one makes the format
      // malformed.
      if (position + 1 >= format.size() || format[position + 1] != '}') return std::nullopt;
      text.push_back('}');
      position += 2;
      continue;
    }
    if (c != '{') {
      text.push_back(c);
      ++position;
      continue;
    }
    if (position + 1 < format.size() && format[position + 1] == '{') {
      text.push_back('{');
      position += 2;
      continue;
    }
    // The first closing brace ends the item, so a format part cannot contain one.
    const std::size_t close = format.find('}', position);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view item = format.substr(position + 1, close - position - 1);
    position = close + 1;

    std::string_view formatPart;
    // The colon is split off before the comma is looked for, so a comma in the format part is not
    // taken for an alignment. "{0,8:F2}" yields "F2", then 8, then index 0.
    if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      formatPart = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view alignText = item.substr(comma + 1);
      while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
      while (!alignText.empty() && alignText.back() == ' ') alignText.remove_suffix(1);
      const auto result = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
      if (alignText.empty() || result.ec != std::errc() || result.ptr != alignText.data() + alignText.size()) {
        return std::nullopt;
      }
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    std::size_t index = 0;
    const auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
    // The whole remainder has to be a number, so a leading space, a sign or a stray letter makes
    // the format malformed.
    if (item.empty() || parsed.ec != std::errc() || parsed.ptr != item.data() + item.size() ||
        index >= arguments.size()) {
      return std::nullopt;
    }
    auto value = arguments[index].Format(formatPart);
    if (!value) return std::nullopt;
    // The width is a minimum counted in bytes, and longer values are not cut. "42" gets four
    // spaces in front for 6 and four behind for -6.
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    if (value->size() < width) {
      if (alignment > 0) {
        value->insert(0, width - value->size(), ' ');
      } else {
        value->append(width - value->size(), ' ');
      }
    }
    text += *value;
  }
  return text;
}

std::string TavrinFormat::ToString(float value) { return Shortest(value); }

std::string TavrinFormat::ToString(double value) { return Shortest(value); }

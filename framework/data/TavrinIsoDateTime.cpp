/*
 * Converts between system clock times and ISO 8601 text, working in 100-nanosecond ticks in both
 * directions. Writing splits a time into whole seconds, which the C library turns into local
 * fields, and a fraction that is printed separately. Reading checks fixed columns first, then
 * walks an index over the optional fraction and the required zone, and accepts the text only if
 * that index ends exactly at its end.
 */
#include "framework/data/TavrinIsoDateTime.h"

#include <cstdio>
#include <ctime>
#include <ratio>

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr int FRACTION_DIGITS = 7;

// The decimal number of `count` digits at `text[at]`; none when one of them is no digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// False past the end of the text, so callers can probe any position without a length check.
bool Is(std::string_view text, std::size_t at, char expected) { return at < text.size() && text[at] == expected; }

}  // namespace

std::string TavrinIsoDateTime::ToText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the fraction positive before 1970: 0.3 seconds before
  // the epoch becomes second -1 with 7000000 ticks.
  const auto ticks = floor<Ticks>(time);
  const auto wholeSeconds = floor<seconds>(ticks);
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.time_since_epoch().count());
  std::tm local{};
  localtime_r(&seconds, &local);

  char text[48];
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  auto fraction = (ticks - wholeSeconds).count();
  // Zero has to be kept out of the loop, which would divide it forever. 500000 ticks shrink to 5
  // with 2 digits left, and the padded width prints ".05".
  if (fraction != 0) {
    int digits = FRACTION_DIGITS;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ".%0*lld", digits,
                            static_cast<long long>(fraction));
  }
  const long offsetMinutes = local.tm_gmtoff / 60;
  // The sign is printed apart from the size, since the hour alone would lose it: -30 minutes gives
  // "-00:30", and -210 gives "-03:30".
  const long absoluteMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%c%02ld:%02ld",
                offsetMinutes < 0 ? '-' : '+', absoluteMinutes / 60, absoluteMinutes % 60);
  return text;
}

std::optional<std::chrono::system_clock::time_point> TavrinIsoDateTime::FromText(std::string_view text) {
  using namespace std::chrono;
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second || !Is(text, 4, '-') || !Is(text, 7, '-') ||
      !Is(text, 10, 'T') || !Is(text, 13, ':') || !Is(text, 16, ':')) {
    return std::nullopt;
  }
  const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                            std::chrono::day{static_cast<unsigned>(*day)}};
  // Refuses days such as 30 February, and also hour 24 and second 60.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

  std::size_t at = 19;
  Ticks fraction{0};
  if (Is(text, at, '.')) {
    ++at;
    int digits = 0;
    std::int64_t value = 0;
    // Stops after seven digits; an eighth is left unread and then fails as a zone mark.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < FRACTION_DIGITS) {
      value = value * 10 + (text[at] - '0');
      ++digits;
      ++at;
    }
    if (digits == 0) return std::nullopt;
    // Scales the digits read to ticks: ".5" gives 5, then 5000000.
    for (int i = digits; i < FRACTION_DIGITS; ++i) value *= 10;
    fraction = Ticks{value};
  }

  minutes offset{0};
  if (Is(text, at, 'Z')) {
    ++at;
  } else if (Is(text, at, '+') || Is(text, at, '-')) {
    const auto offsetHours = Digits(text, at + 1, 2);
    const auto offsetMinutes = Digits(text, at + 4, 2);
    if (!offsetHours || !offsetMinutes || !Is(text, at + 3, ':') || *offsetHours > 23 || *offsetMinutes > 59) {
      return std::nullopt;
    }
    offset = hours{*offsetHours} + minutes{*offsetMinutes};
    if (text[at] == '-') offset = -offset;
    // Passes the sign, two digits, the colon and two digits.
    at += 6;
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;

  // Subtracting the offset gives UTC: 12:30 at +02:00 is 10:30.
  const sys_time<Ticks> time = sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second} + fraction - offset;
  // The system clock counts nanoseconds in 64 bits: about the years 1678 to 2262.
  if (time < floor<Ticks>(system_clock::time_point::min()) + Ticks{1} ||
      time > floor<Ticks>(system_clock::time_point::max())) {
    // The test is made in ticks, before the cast to nanoseconds could overflow. Rounding the
    // clock's minimum down lands below it, so the first tick allowed is the next one.
    return std::nullopt;
  }
  return time_point_cast<system_clock::duration>(time);
}

#include "framework/core/TavrinVersion.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* STYLE_ERROR =
    "Versioning style is not supported! A valid styling is '{MAJOR}.{MINOR}.{?HOTFIX}.{?BUILD}'";

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trims, drops one plus and reads the rest: " +7 " gives 7. The plus of "+-7" is kept so that the
// text fails.
std::int32_t ParsePart(std::string_view part) {
  while (!part.empty() && IsWhiteSpace(part.front())) part.remove_prefix(1);
  while (!part.empty() && IsWhiteSpace(part.back())) part.remove_suffix(1);
  // from_chars takes a minus but not a plus.
  if (part.size() > 1 && part.front() == '+' && part[1] != '-') part.remove_prefix(1);
  std::int32_t value = 0;
  const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
  // Tested before the format, so a number too large for 32 bits is reported as such even when
  // other characters follow it.
  if (result.ec == std::errc::result_out_of_range) {
    throw std::out_of_range("Value was either too large or too small for an Int32: '" + std::string(part) + "'");
  }
  // The number must use up the whole part: "1a" is refused, and so is the empty part in "1..2".
  if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size()) {
    throw std::invalid_argument("Input string was not in a correct format: '" + std::string(part) + "'");
  }
  return value;
}

}  // namespace

TavrinVersion TavrinVersion::Parse(std::string_view version) const {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The piece after the last dot is added too, even when empty: "1." gives "1" and "", and
  // `ParsePart` refuses the second.
  while (true) {
    const std::size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.size() < 2 || parts.size() < 2 || parts.size() > 4) throw std::invalid_argument(STYLE_ERROR);
  TavrinVersion parsed;
  parsed.MajorVersion = ParsePart(parts[0]);
  parsed.MinorVersion = ParsePart(parts[1]);
  if (parts.size() > 2) parsed.HotFixVersion = ParsePart(parts[2]);
  if (parts.size() > 3) parsed.Build = ParsePart(parts[3]);
  return parsed;
}

std::int32_t TavrinVersion::GetHashCode() const {
  // 32-bit signed arithmetic that wraps, done on unsigned values where wrapping is defined.
  const auto bits = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
  std::uint32_t hash = bits(MajorVersion) * 397u;
  hash = (hash ^ bits(MinorVersion)) * 397u;
  hash = (hash ^ bits(HotFixVersion)) * 397u;
  hash ^= bits(Build);
  return static_cast<std::int32_t>(hash);
}

/*
 * Hashes and compares keys byte by byte, independent of the locale. Keys that compare equal must
 * also hash alike, so both operators have to go through `Folded`.
 */
#include "framework/ui/TavrinLocalizationTable.h"

#include <cstdint>

namespace {

// For 'G' this gives 71 - 65 + 97 = 103, which is 'g'.
constexpr unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

std::size_t TavrinLocalizationKeyHash::operator()(std::string_view key) const noexcept {
  // FNV-1a over the folded bytes.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : key) {
    hash ^= Folded(c);
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

bool TavrinLocalizationKeyEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

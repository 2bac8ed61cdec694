#pragma once

#include <cstdint>
#include <string_view>

/// A four-part version number, major.minor.hotfix.build, compared for equality only.
struct TavrinVersion {
  std::int32_t MajorVersion = 0;
  std::int32_t MinorVersion = 0;
  std::int32_t HotFixVersion = 0;
  std::int32_t Build = 0;

  /// Reads "MAJOR.MINOR", "MAJOR.MINOR.HOTFIX" or "MAJOR.MINOR.HOTFIX.BUILD"; each part a
  /// decimal 32-bit integer with an optional sign and surrounding white space. Throws
  /// std::invalid_argument for a text of another shape or a part that is not a number,
  /// std::out_of_range for a part beyond 32 bits. The value it is called on is not changed.
  TavrinVersion Parse(std::string_view version) const;

  bool Equals(const TavrinVersion& other) const { return *this == other; }
  bool operator==(const TavrinVersion& other) const = default;

  std::int32_t GetHashCode() const;
};

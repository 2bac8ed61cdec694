#pragma once

#include <string>
#include <string_view>

/// UTF-8 checks for bytes that come from outside (messages, files).
class TavrinUtf8 {
 public:
  /// The bytes as UTF-8 text: each ill-formed part (the longest start of a valid sequence
  /// that breaks off, or a byte that starts none) becomes U+FFFD, so the result is always
  /// well-formed.
  static std::string Decode(std::string_view bytes);
};

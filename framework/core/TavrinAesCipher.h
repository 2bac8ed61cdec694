#pragma once

#include <optional>
#include <string>
#include <string_view>

/// AES with a 128-bit block in ECB mode with PKCS7 padding, over whole messages: the
/// same plain text always gives the same cipher text, whose length is the next multiple
/// of 16 bytes above the plain text's.
class TavrinAesCipher {
 public:
  /// None when the key is not 16, 24 or 32 bytes long (AES-128, -192, -256).
  static std::optional<TavrinAesCipher> Create(std::string key);

  /// None only when the cipher library fails (no memory).
  std::optional<std::string> Encrypt(std::string_view plain) const;
  /// None when the bytes are not a cipher text of this key (their length or their padding
  /// is wrong). A wrong key is found out this way in all but about 1 of 256 cases.
  std::optional<std::string> Decrypt(std::string_view cipher) const;

 private:
  explicit TavrinAesCipher(std::string key) : _key(std::move(key)) {}
  std::optional<std::string> Run(std::string_view input, bool encrypt) const;

  std::string _key;
};

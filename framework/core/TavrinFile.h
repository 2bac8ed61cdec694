#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole text files, enciphered when the framework configuration says so (`EncryptFiles`)
/// and the caller allows it. An enciphered file holds nothing but the AES-ECB-PKCS7
/// cipher text of the text's UTF-8 bytes; a plain one is UTF-8 with a byte-order mark.
/// The key is the configuration's `EncryptionKey`, one byte per character.
class TavrinFile {
 public:
  /// The text, a leading byte-order mark skipped; none, with an error line, when the file
  /// cannot be read, or cannot be deciphered (it is then kept as NAME.bad, so that the
  /// defaults written in its place do not destroy it).
  static std::optional<std::string> ReadAllText(const std::filesystem::path& path, bool forcePlain);

  /// Replaces the file at once and whole (see TavrinFileSystem::WriteAtomically). False,
  /// with an error line, when it cannot be written, and when it should be enciphered but
  /// the key is unusable: protected contents are never written in the clear.
  static bool WriteAllText(const std::filesystem::path& path, std::string_view contents, bool forcePlain);

  /// Sets the cipher up from the configuration's key on first need, and again only when
  /// that key changes.
  static void InitializeEncryption();
  /// Sets the cipher up with a key of 16, 24 or 32 characters (a character outside ASCII
  /// counts as "?"); false, with an error line that does not show the key, otherwise.
  static bool SetupEncryptionAlgorithm(std::string_view key);
};

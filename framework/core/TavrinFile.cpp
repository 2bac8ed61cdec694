/*
 * Reads and writes whole text files, plain or enciphered as the configuration and `forcePlain`
 * decide. Both directions ask ShouldEncipher, so a file must be read under the same choice it was
 * written with. The enciphered path first brings one shared cipher in line with the configured
 * key; plain files start with a byte-order mark, enciphered ones do not.
 */
#include "framework/core/TavrinFile.h"

#include "framework/core/Tavrin.h"
#include "framework/core/TavrinAesCipher.h"
#include "framework/core/TavrinFileSystem.h"
#include "framework/core/TavrinLogger.h"

namespace {

struct EncryptionState {
  bool initialized = false;
  std::string configuredKey;
  std::optional<TavrinAesCipher> cipher;
};

EncryptionState& Encryption() {
  static EncryptionState state;
  return state;
}

bool ShouldEncipher(bool forcePlain) {
  return !forcePlain && Tavrin::Settings() != nullptr && Tavrin::Settings()->EncryptFiles;
}

// One byte per UTF-16 unit of the key, as ASCII: every other character becomes '?', one
// for each unit it takes (two beyond U+FFFF).
std::string AsciiKeyBytes(std::string_view key) {
  std::string bytes;
  for (std::size_t i = 0; i < key.size();) {
    const auto lead = static_cast<unsigned char>(key[i]);
    if (lead < 0x80) {
      bytes.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // The lead byte gives the UTF-8 length: 0xE2 starts three bytes and yields one '?', 0xF0
    // starts four and yields two. A stray continuation byte counts as one character.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    bytes.append(length == 4 ? 2 : 1, '?');
    i += length;
  }
  return bytes;
}

}  // namespace

std::optional<std::string> TavrinFile::ReadAllText(const std::filesystem::path& path, bool forcePlain) {
  auto bytes = TavrinFileSystem::ReadAllBytes(path);
  if (!bytes) {
    TavrinLogger::LogError("TavrinFile: ReadAllText: cannot read '{0}'!", path.string());
    return std::nullopt;
  }
  if (!ShouldEncipher(forcePlain)) return std::string(TavrinFileSystem::WithoutByteOrderMark(*bytes));
  InitializeEncryption();
  const auto& cipher = Encryption().cipher;
  if (!cipher) {
    TavrinLogger::LogError("TavrinFile: ReadAllText: no usable encryption key, '{0}' is not read!", path.string());
    return std::nullopt;
  }
  auto text = cipher->Decrypt(*bytes);
  if (!text) {
    // Only a failed deciphering marks the file as bad; without a usable key it is left in place.
    TavrinFileSystem::KeepAsBad(path, "cannot be deciphered");
    return std::nullopt;
  }
  return text;
}

bool TavrinFile::WriteAllText(const std::filesystem::path& path, std::string_view contents, bool forcePlain) {
  if (!ShouldEncipher(forcePlain)) {
    std::string bytes(TavrinFileSystem::BYTE_ORDER_MARK);
    bytes += contents;
    return TavrinFileSystem::WriteAtomically(path, bytes);
  }
  InitializeEncryption();
  const auto& cipher = Encryption().cipher;
  // A missing cipher and a failed one both give none, so plain text is never written in place of
  // enciphered text.
  const auto bytes = cipher ? cipher->Encrypt(contents) : std::nullopt;
  if (!bytes) {
    TavrinLogger::LogError("TavrinFile: WriteAllText: cannot encipher, '{0}' is not written!", path.string());
    return false;
  }
  return TavrinFileSystem::WriteAtomically(path, *bytes);
}

void TavrinFile::InitializeEncryption() {
  const TavrinSettings* settings = Tavrin::Settings();
  const std::string key = settings != nullptr ? settings->EncryptionKey : std::string();
  EncryptionState& state = Encryption();
  // An unchanged key returns here even if it was refused, so a bad key is reported once and not at
  // every access.
  if (state.initialized && state.configuredKey == key) return;
  state.initialized = true;
  state.configuredKey = key;
  SetupEncryptionAlgorithm(key);
}

bool TavrinFile::SetupEncryptionAlgorithm(std::string_view key) {
  EncryptionState& state = Encryption();
  // Replaces the old cipher even when the new key is refused, so the former key is not used any
  // longer.
  state.cipher = TavrinAesCipher::Create(AsciiKeyBytes(key));
  if (!state.cipher) {
    TavrinLogger::LogError("TavrinFile: SetupEncryptionAlgorithm: the key has {0} characters, it needs 16, 24 or 32!",
                           AsciiKeyBytes(key).size());
  }
  return state.cipher.has_value();
}

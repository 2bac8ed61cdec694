/*
 * Enciphers and deciphers whole messages through OpenSSL's EVP interface. Create admits only the
 * key lengths CipherFor knows, so Run can choose the cipher by key length without checking again.
 * Both directions share Run, which makes a new context for each call and carries nothing over
 * between messages.
 */
#include "framework/core/TavrinAesCipher.h"

#include <openssl/evp.h>

#include <memory>

namespace {

const EVP_CIPHER* CipherFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      return nullptr;
  }
}

struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

}  // namespace

std::optional<TavrinAesCipher> TavrinAesCipher::Create(std::string key) {
  if (CipherFor(key.size()) == nullptr) return std::nullopt;
  return TavrinAesCipher(std::move(key));
}

std::optional<std::string> TavrinAesCipher::Encrypt(std::string_view plain) const { return Run(plain, true); }

std::optional<std::string> TavrinAesCipher::Decrypt(std::string_view cipher) const {
  // Padding makes every cipher text at least one whole block, even for an empty plain text.
  if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
  return Run(cipher, false);
}

std::optional<std::string> TavrinAesCipher::Run(std::string_view input, bool encrypt) const {
  const std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  const auto* key = reinterpret_cast<const unsigned char*>(_key.data());
  // PKCS7 padding is EVP's default.
  if (EVP_CipherInit_ex(context.get(), CipherFor(_key.size()), nullptr, key, nullptr, encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. The spare block also covers
  // the room EVP asks for when deciphering.
  std::string output(input.size() + 16, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  int finalWritten = 0;
  if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
    return std::nullopt;
  }
  // Deciphering drops the padding, so the real length is known only now.
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

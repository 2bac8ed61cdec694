/*
 * Checks the cipher against a known AES-128 result, then the key lengths it takes and the input it
 * refuses. Failure shows as an empty optional, from `Create` as well as from `Decrypt`.
 */
#include "framework/core/TavrinAesCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns each pair of hex digits into one byte, so "0a0b" gives two bytes. A last odd digit is
// dropped, and `std::stoi` throws on a pair that does not start with a number.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

TEST(TavrinAesCipher, MatchesThePublishedAes128Vector) {
  const auto cipher = TavrinAesCipher::Create(FromHex("000102030405060708090a0b0c0d0e0f"));
  ASSERT_TRUE(cipher.has_value());
  const auto encrypted = cipher->Encrypt(FromHex("00112233445566778899aabbccddeeff"));
  ASSERT_TRUE(encrypted.has_value());
  // One block of text, then one whole block of PKCS7 padding.
  ASSERT_EQ(encrypted->size(), 32u);
  EXPECT_EQ(encrypted->substr(0, 16), FromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
  EXPECT_EQ(cipher->Decrypt(*encrypted), FromHex("00112233445566778899aabbccddeeff"));
}

TEST(TavrinAesCipher, TakesOnlyKeysOfAesLengths) {
  for (std::size_t length : {16u, 24u, 32u}) EXPECT_TRUE(TavrinAesCipher::Create(std::string(length, 'k')).has_value());
  for (std::size_t length : {0u, 15u, 17u, 33u}) EXPECT_FALSE(TavrinAesCipher::Create(std::string(length, 'k')).has_value());
}

TEST(TavrinAesCipher, RefusesWhatIsNoCipherTextOfItsKey) {
  const auto cipher = TavrinAesCipher::Create("0123456789abcdef");
  const auto other = TavrinAesCipher::Create("fedcba9876543210");
  const auto encrypted = cipher->Encrypt("{\"TotalPlayedSeconds\":12.5}");
  ASSERT_TRUE(encrypted.has_value());
  EXPECT_FALSE(other->Decrypt(*encrypted).has_value());
  // 17 bytes are one block and one byte over, and cipher text comes in whole blocks. Nor can it be
  // empty, since padding turns even an empty text into one block.
  EXPECT_FALSE(cipher->Decrypt(encrypted->substr(0, 17)).has_value());
  EXPECT_FALSE(cipher->Decrypt("").has_value());
}

}  // namespace

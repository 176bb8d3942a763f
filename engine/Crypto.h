#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CryptoError.h"

// Cipher primitives over OpenSSL's libcrypto. Failures throw CryptoError, except Base64Decode, whose
// input comes from outside and which answers with an empty optional instead.
namespace Engine::Crypto {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kAesBlockSize = 16;
inline constexpr std::size_t kAes256KeySize = 32;

// The bytes of a text, unchanged (UTF-8 stays UTF-8).
inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// PBKDF2 (RFC 2898) with HMAC-SHA1.
Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length);

// AES-256-CBC without padding: the input must be whole blocks, and the output is as long as the input.
// Padding is the caller's business; decryption removes nothing.
Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plain);
Bytes Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> cipher);

// Standard alphabet, '=' padding, no line breaks.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Strict: anything but canonical Base64 (white space, a wrong length, stray or misplaced '=', set
// padding bits) yields no value.
std::optional<Bytes> Base64Decode(std::string_view text);

}  // namespace Engine::Crypto

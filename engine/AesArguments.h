#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine::Crypto {

// The checks every AES-256-CBC back end makes before it runs: a 32-byte key, a 16-byte IV and whole
// blocks. Throws CryptoError naming `operation`.
void CheckAes256CbcArguments(std::string_view operation, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input);

}  // namespace Engine::Crypto

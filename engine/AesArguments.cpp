/*
 * Rejects AES-256-CBC arguments of the wrong size by throwing CryptoError, testing the key, then
 * the IV, then the input, so only the first mismatch is reported.
 */
#include "engine/AesArguments.h"

#include <string>

#include "engine/Crypto.h"

namespace Engine::Crypto {

void CheckAes256CbcArguments(std::string_view operation, std::span<const std::uint8_t> key,
                             std::span<const std::uint8_t> iv, std::span<const std::uint8_t> input) {
    if (key.size() != kAes256KeySize) {
        throw CryptoError(std::string(operation) + ": the key must be 32 bytes, not " +
                          std::to_string(key.size()));
    }
    if (iv.size() != kAesBlockSize) {
        throw CryptoError(std::string(operation) + ": the IV must be 16 bytes, not " +
                          std::to_string(iv.size()));
    }
    // Empty input passes, as zero is a whole number of blocks; 20 bytes leave 4 over and throw.
    if (input.size() % kAesBlockSize != 0) {
        throw CryptoError(std::string(operation) + ": " + std::to_string(input.size()) +
                          " bytes are not a whole number of 16-byte blocks");
    }
}

}  // namespace Engine::Crypto

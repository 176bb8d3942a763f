// The engine's cipher primitives in the browser: PBKDF2 and AES from the bundled @noble scripts
// (<game>-crypto.js, loaded before the game and called synchronously), Base64 here. Same interface
// and same bytes as the desktop's OpenSSL build, so a save reads the same on both.
#include <emscripten/emscripten.h>

#include <array>
#include <string>

#include "engine/AesArguments.h"
#include "engine/Crypto.h"

// 0 on success; -1 when the cipher script is missing, -2 when it failed (it logs why).
// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(int, orvex_pbkdf2_sha1,
      (const std::uint8_t* password, int passwordLength, const std::uint8_t* salt, int saltLength,
       int iterations, std::uint8_t* out, int length),
      {
          if (!globalThis.OrvexCrypto) return -1;
          try {
              const key = OrvexCrypto.pbkdf2Sha1(HEAPU8.slice(password, password + passwordLength),
                                                  HEAPU8.slice(salt, salt + saltLength), iterations, length);
              HEAPU8.set(key, out);
              return 0;
          } catch (error) {
              console.error("PBKDF2 in the cipher script failed:", error);
              return -2;
          }
      });

EM_JS(int, orvex_aes256cbc,
      (int encrypt, const std::uint8_t* key, const std::uint8_t* iv, const std::uint8_t* input, int length,
       std::uint8_t* out),
      {
          if (!globalThis.OrvexCrypto) return -1;
          try {
              const run = encrypt ? OrvexCrypto.aes256CbcEncrypt : OrvexCrypto.aes256CbcDecrypt;
              const result = run(HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16),
                                 HEAPU8.slice(input, input + length));
              if (result.length != length) return -2;
              HEAPU8.set(result, out);
              return 0;
          } catch (error) {
              console.error("AES-256-CBC in the cipher script failed:", error);
              return -2;
          }
      });
// clang-format on

namespace Engine::Crypto {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void Check(int status, std::string_view operation) {
    if (status == 0) return;
    throw CryptoError(
        std::string(operation) + " failed: " +
        (status == -1 ? "the page's cipher script is not loaded" : "the cipher script reported an error"));
}

int CheckedLength(std::size_t size, std::string_view what) {
    if (size > static_cast<std::size_t>(0x7fffffff)) throw CryptoError(std::string(what) + " is too long");
    return static_cast<int>(size);
}

// Index of a character in the standard Base64 alphabet, or -1.
int Base64Value(char c) {
    const std::size_t at = kAlphabet.find(c);
    return c != '\0' && at != std::string_view::npos ? static_cast<int>(at) : -1;
}

Bytes RunAes256Cbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                   std::span<const std::uint8_t> input) {
    const std::string_view operation = encrypt ? "AES-256-CBC encryption" : "AES-256-CBC decryption";
    CheckAes256CbcArguments(operation, key, iv, input);
    Bytes output(input.size());
    if (input.empty()) return output;
    Check(orvex_aes256cbc(encrypt ? 1 : 0, key.data(), iv.data(), input.data(),
                          CheckedLength(input.size(), operation), output.data()),
          operation);
    return output;
}

}  // namespace

Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2: the iteration count must be positive");
    Bytes key(length);
    if (length == 0) return key;
    Check(orvex_pbkdf2_sha1(password.data(), CheckedLength(password.size(), "password"), salt.data(),
                            CheckedLength(salt.size(), "salt"), iterations, key.data(),
                            CheckedLength(length, "key length")),
          "PBKDF2");
    return key;
}

Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plain) {
    return RunAes256Cbc(true, key, iv, plain);
}

Bytes Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> cipher) {
    return RunAes256Cbc(false, key, iv, cipher);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    if (padding == 1 && text.back() != '=') return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - padding);
    Bytes bytes;
    bytes.reserve(body.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : body) {
        const int value = Base64Value(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    // The bits after the last whole byte must be zero, so that every byte string has one encoding.
    if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
    return bytes;
}

}  // namespace Engine::Crypto

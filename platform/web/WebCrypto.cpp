// The engine's cipher primitives in the browser: AES from the bundled @noble script (<game>-crypto.js,
// loaded before the game and called synchronously), PBKDF2 and Base64 here. Same interface and same
// bytes as the desktop's OpenSSL build, so a save reads the same on both.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AesArguments.h"
#include "engine/Crypto.h"

// 0 on success; -1 when the cipher script is missing, -2 when it failed (it logs why).
// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(int, orvex_aes256cbc,
      (int encrypt, const std::uint8_t* key, const std::uint8_t* iv, const std::uint8_t* input, int length,
       std::uint8_t* out),
      {
          if (!globalThis.OrvexCrypto) return -1;
          try {
              const run = encrypt ? OrvexCrypto.aes256CbcEncrypt : OrvexCrypto.aes256CbcDecrypt;
              // slice copies the bytes, so the script works on its own arrays and not on the
              // program's memory. The fixed 32 and 16 are the key and IV sizes, which the caller
              // must have checked.
              const result = run(HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16),
                                 HEAPU8.slice(input, input + length));
              // HEAPU8.set writes as many bytes as the result holds, while out has room for
              // exactly length, so a result of another size is refused before it is copied.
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

// Turns the script's status into an exception, so callers past this point can rely on the output
// being filled.
void Check(int status, std::string_view operation) {
    if (status == 0) return;
    throw CryptoError(
        std::string(operation) + " failed: " +
        (status == -1 ? "the page's cipher script is not loaded" : "the cipher script reported an error"));
}

// The script takes its length as an int; a size above 2147483647 would turn negative in the cast,
// so it throws instead.
int CheckedLength(std::size_t size, std::string_view what) {
    if (size > static_cast<std::size_t>(0x7fffffff)) throw CryptoError(std::string(what) + " is too long");
    return static_cast<int>(size);
}

// Index of a character in the standard Base64 alphabet, or -1.
int Base64Value(char c) {
    const std::size_t at = kAlphabet.find(c);
    return c != '\0' && at != std::string_view::npos ? static_cast<int>(at) : -1;
}

// Shared path of both directions. The output is sized like the input because this CBC call neither
// adds nor strips padding.
Bytes RunAes256Cbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                   std::span<const std::uint8_t> input) {
    const std::string_view operation = encrypt ? "AES-256-CBC encryption" : "AES-256-CBC decryption";
    CheckAes256CbcArguments(operation, key, iv, input);
    Bytes output(input.size());
    // Comes after the argument check, so a bad key or IV is not excused by empty input, and the
    // script is not needed for nothing.
    if (input.empty()) return output;
    Check(orvex_aes256cbc(encrypt ? 1 : 0, key.data(), iv.data(), input.data(),
                          CheckedLength(input.size(), operation), output.data()),
          operation);
    return output;
}

// SHA-1 (FIPS 180-4) in the program itself: in wasm a key costs a fraction of the cipher script's
// JavaScript, and nothing waits for a script to warm up at the first save.
class Sha1 {
public:
    static constexpr std::size_t kSize = 20, kBlock = 64;
    using Digest = std::array<std::uint8_t, kSize>;

    // A block is compressed the moment it fills, so between calls used_ stays below 64 and Final
    // has room for its 0x80 byte. Data may arrive in pieces of any size with the same digest.
    void Update(std::span<const std::uint8_t> data) {
        for (const std::uint8_t byte : data) {
            block_[used_++] = byte;
            if (used_ == kBlock) Compress();
        }
        length_ += data.size();
    }

    // Pads with 0x80, zeros and the bit count, then reads the digest out of the state. It changes
    // the state, so an object is finished once; a caller who needs the state again must copy it
    // first.
    Digest Final() {
        const std::uint64_t bits = length_ * 8;
        block_[used_++] = 0x80;
        // The last 8 bytes belong to the bit count. With 55 bytes waiting, used_ is now 56 and all
        // fits in one block; with 56 it is 57, so this block is zero-filled and compressed, and
        // the count goes into another one. Compress sets used_ back to 0, so the next fill starts
        // at the front.
        if (used_ > kBlock - 8) {
            std::fill(block_.begin() + static_cast<std::ptrdiff_t>(used_), block_.end(), 0);
            used_ = kBlock;
            Compress();
        }
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(used_), block_.end() - 8, 0);
        // Big-endian: the lowest byte of the count lands in byte 63 and the highest in byte 56.
        for (std::size_t k = 0; k < 8; ++k)
            block_[kBlock - 1 - k] = static_cast<std::uint8_t>(bits >> (8 * k));
        used_ = kBlock;
        Compress();
        Digest digest{};
        for (std::size_t k = 0; k < kSize; ++k)
            digest[k] = static_cast<std::uint8_t>(state_[k / 4] >> (24 - 8 * (k % 4)));
        return digest;
    }

private:
    // by must be 1 to 31, since a shift by 32 is undefined; the calls here use 1, 5 and 30.
    static std::uint32_t Rotate(std::uint32_t value, int by) { return (value << by) | (value >> (32 - by)); }

    // Mixes the full 64-byte block into state_ and empties it for the next one.
    void Compress() {
        std::array<std::uint32_t, 80> w{};
        for (std::size_t t = 0; t < 16; ++t) {
            w[t] = static_cast<std::uint32_t>(block_[4 * t]) << 24 |
                   static_cast<std::uint32_t>(block_[4 * t + 1]) << 16 |
                   static_cast<std::uint32_t>(block_[4 * t + 2]) << 8 | block_[4 * t + 3];
        }
        for (std::size_t t = 16; t < 80; ++t) w[t] = Rotate(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
        // These are copies: the rounds change them while state_ keeps the old values, which are
        // added back at the end.
        auto [a, b, c, d, e] = state_;
        for (std::size_t t = 0; t < 80; ++t) {
            std::uint32_t f = 0, k = 0;
            if (t < 20) {
                // Takes the bit of c where b is 1 and the bit of d where b is 0.
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (t < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (t < 60) {
                // Majority: a bit is set when at least two of b, c and d have it.
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const std::uint32_t next = Rotate(a, 5) + f + e + k + w[t];
            e = d;
            d = c;
            c = Rotate(b, 30);
            b = a;
            a = next;
        }
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
        state_[4] += e;
        used_ = 0;
    }

    std::array<std::uint32_t, 5> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<std::uint8_t, kBlock> block_{};
    std::size_t used_ = 0;
    std::uint64_t length_ = 0;
};

// PBKDF2 (RFC 2898) over HMAC-SHA1, the key's inner and outer pads hashed once: each MAC starts from
// copies of the two hashed states.
Bytes Sha1Pbkdf2(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                 std::size_t length) {
    // Starts as zeros, so a short password is already padded to a block. One over 64 bytes is
    // replaced by its 20-byte digest; one of exactly 64 is used as it is.
    std::array<std::uint8_t, Sha1::kBlock> padded{};
    if (password.size() > Sha1::kBlock) {
        Sha1 hash;
        hash.Update(password);
        const Sha1::Digest digest = hash.Final();
        std::copy(digest.begin(), digest.end(), padded.begin());
    } else {
        std::copy(password.begin(), password.end(), padded.begin());
    }
    Sha1 inner, outer;
    std::array<std::uint8_t, Sha1::kBlock> pad{};
    for (std::size_t k = 0; k < Sha1::kBlock; ++k) pad[k] = padded[k] ^ 0x36;
    inner.Update(pad);
    for (std::size_t k = 0; k < Sha1::kBlock; ++k) pad[k] = padded[k] ^ 0x5c;
    outer.Update(pad);
    // Copying inner and outer leaves them ready for the next call. A 20-byte message then costs
    // two compressions instead of four, which counts because this runs once per iteration.
    const auto mac = [&](std::span<const std::uint8_t> message) {
        Sha1 first = inner;
        first.Update(message);
        const Sha1::Digest digest = first.Final();
        Sha1 second = outer;
        second.Update(digest);
        return second.Final();
    };

    Bytes key(length);
    Bytes block(salt.begin(), salt.end());
    // Four bytes after the salt hold the block number, rewritten for each block of output.
    block.resize(salt.size() + 4);
    // Block numbers start at 1. For a 32-byte key the first round fills bytes 0 to 19 and the
    // second gives only its first 12 bytes.
    for (std::size_t done = 0, index = 1; done < length; done += Sha1::kSize, ++index) {
        for (std::size_t k = 0; k < 4; ++k)
            block[salt.size() + k] = static_cast<std::uint8_t>(index >> (24 - 8 * k));
        Sha1::Digest u = mac(block), t = u;
        // t already holds the first MAC, so this adds iterations - 1 more; with one iteration the
        // loop does not run.
        for (int i = 1; i < iterations; ++i) {
            u = mac(u);
            for (std::size_t k = 0; k < Sha1::kSize; ++k) t[k] ^= u[k];
        }
        std::copy_n(t.begin(), std::min(Sha1::kSize, length - done),
                    key.begin() + static_cast<std::ptrdiff_t>(done));
    }
    return key;
}

}  // namespace

Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2: the iteration count must be positive");
    // The same few keys are asked for at every save: each is derived once a session.
    struct Derived {
        Bytes password, salt;
        int iterations;
        Bytes key;
    };
    // Lives as long as the program and holds at most four keys. A hit does not move its entry, so
    // the one derived longest ago goes first.
    static std::vector<Derived> derived;
    const auto same = [&](const Bytes& kept, std::span<const std::uint8_t> asked) {
        // The four-iterator form also compares lengths, so a password that merely begins like a
        // kept one does not match.
        return std::equal(kept.begin(), kept.end(), asked.begin(), asked.end());
    };
    for (const Derived& known : derived) {
        // Length is part of the match: the same password asked for at 16 and at 32 bytes makes two
        // entries.
        if (known.iterations == iterations && known.key.size() == length && same(known.password, password) &&
            same(known.salt, salt)) {
            return known.key;
        }
    }
    Bytes key = Sha1Pbkdf2(password, salt, iterations, length);
    if (derived.size() >= 4) derived.erase(derived.begin());
    derived.push_back(
        {Bytes(password.begin(), password.end()), Bytes(salt.begin(), salt.end()), iterations, key});
    return key;
}

Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plain) {
    return RunAes256Cbc(true, key, iv, plain);
}

// The result is as long as the cipher text, with any padding the caller put in still at its end.
Bytes Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> cipher) {
    return RunAes256Cbc(false, key, iv, cipher);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes make 2 groups, so 8 characters.
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        // Up to three bytes sit at the top of 24 bits, missing ones as zero, and are cut into
        // 6-bit indexes. A group of count bytes gives count + 1 characters, then '='. The single
        // byte 0x4D gives indexes 19 and 16: "TQ==".
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (count > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (count > 2) group |= bytes[i + 2];
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return text;
}

// Strict: the length must be a multiple of 4, with no spaces or line breaks. Malformed text gives
// nullopt, while empty text gives empty bytes.
std::optional<Bytes> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // Catches a '=' followed by another character, as in "TQ=A". Any earlier '=' stays in the body
    // and fails the alphabet lookup.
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
        // At most one byte is ready per character, as held is under 8 before the 6 bits come in.
        // Older bits left in bits are harmless: the cast keeps the low 8.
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

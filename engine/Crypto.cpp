/*
 * Wraps OpenSSL for AES-256-CBC, PBKDF2 with HMAC-SHA1 and Base64, turning library failures into
 * CryptoError. Both AES calls run through one function that checks its arguments first and adds or
 * strips no padding. Key derivation builds one keyed HMAC object and reuses its hashed pads for
 * every iteration. Base64 decoding is the exception to throwing: malformed text gives an empty
 * optional, so callers must test the result.
 */
#include "engine/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

#include "engine/AesArguments.h"

namespace Engine::Crypto {

namespace {

[[noreturn]] void ThrowOpenSslError(std::string_view operation) {
    std::array<char, 256> buffer{};
    // Takes the oldest entry off OpenSSL's error queue; the sized call cuts a long message to the
    // buffer and still terminates it.
    ERR_error_string_n(ERR_get_error(), buffer.data(), buffer.size());
    throw CryptoError(std::string(operation) + " failed: " + buffer.data());
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// OpenSSL's cipher and Base64 calls take int lengths, so a larger size is refused here instead of
// being narrowed to a wrong or negative one.
int CheckedLength(std::size_t size, std::string_view what) {
    if (size > static_cast<std::size_t>(INT_MAX)) throw CryptoError(std::string(what) + " is too long");
    return static_cast<int>(size);
}

Bytes RunAes256Cbc(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                   std::span<const std::uint8_t> input) {
    const std::string_view operation = encrypt ? "AES-256-CBC encryption" : "AES-256-CBC decryption";
    // Must come before the init call, which reads 32 key bytes and 16 IV bytes through bare
    // pointers, whatever the spans' real sizes.
    CheckAes256CbcArguments(operation, key, iv, input);
    const CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) ThrowOpenSslError(operation);
    // With padding off, the output is exactly as long as the input, and any padding scheme is left
    // to the caller.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        ThrowOpenSslError(operation);
    }
    // The spare block is there because an update may in general write up to one block more than it
    // is given; the resize below trims it.
    Bytes output(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         CheckedLength(input.size(), operation)) != 1) {
        ThrowOpenSslError(operation);
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        ThrowOpenSslError(operation);
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

constexpr std::size_t kSha1Size = 20;
constexpr std::size_t kSha1BlockSize = 64;

struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextDeleter>;

DigestContext NewDigest() {
    DigestContext context(EVP_MD_CTX_new());
    if (!context) ThrowOpenSslError("PBKDF2");
    return context;
}

// HMAC-SHA1 under one key, its inner and outer pads hashed once: each MAC starts from copies of the
// two hashed states, where HMAC from scratch hashes both pads again (half of PBKDF2's work).
class PadHashedHmacSha1 {
public:
    explicit PadHashedHmacSha1(std::span<const std::uint8_t> key) {
        // Zero-filled, so a key shorter than 64 bytes is already extended with zeros. A longer key
        // is replaced by its 20-byte digest, leaving 44 zeros after it; a key of exactly 64 bytes
        // is used as it is.
        std::array<std::uint8_t, kSha1BlockSize> padded{};
        if (key.size() > kSha1BlockSize) {
            unsigned int size = 0;
            if (EVP_Digest(key.data(), key.size(), padded.data(), &size, EVP_sha1(), nullptr) != 1)
                ThrowOpenSslError("PBKDF2");
        } else {
            std::copy(key.begin(), key.end(), padded.begin());
        }
        std::array<std::uint8_t, kSha1BlockSize> pad{};
        // Each pad is exactly one SHA-1 block, so its compression is finished here and the copied
        // state carries no pending key bytes.
        for (auto [context, mask] :
             {std::pair{&inner_, std::uint8_t{0x36}}, std::pair{&outer_, std::uint8_t{0x5c}}}) {
            for (std::size_t k = 0; k < kSha1BlockSize; ++k) pad[k] = padded[k] ^ mask;
            *context = NewDigest();
            if (EVP_DigestInit_ex(context->get(), EVP_sha1(), nullptr) != 1 ||
                EVP_DigestUpdate(context->get(), pad.data(), pad.size()) != 1) {
                ThrowOpenSslError("PBKDF2");
            }
        }
    }

    // `out` may be `message`.
    void Mac(std::span<const std::uint8_t> message, std::array<std::uint8_t, kSha1Size>& out) const {
        // The inner digest goes to its own array and `out` is written only by the last call, after
        // `message` has been read; that is what allows the two to overlap.
        std::array<std::uint8_t, kSha1Size> inner{};
        unsigned int size = 0;
        if (EVP_MD_CTX_copy_ex(work_.get(), inner_.get()) != 1 ||
            EVP_DigestUpdate(work_.get(), message.data(), message.size()) != 1 ||
            EVP_DigestFinal_ex(work_.get(), inner.data(), &size) != 1 ||
            EVP_MD_CTX_copy_ex(work_.get(), outer_.get()) != 1 ||
            EVP_DigestUpdate(work_.get(), inner.data(), inner.size()) != 1 ||
            EVP_DigestFinal_ex(work_.get(), out.data(), &size) != 1) {
            ThrowOpenSslError("PBKDF2");
        }
    }

private:
    DigestContext inner_, outer_;
    // Scratch context reused by each Mac call to avoid an allocation per iteration. Mac changes it
    // although it is const, so one object must not serve two threads at once.
    DigestContext work_ = NewDigest();
};

// Index of a character in the standard Base64 alphabet, or -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // '=' ends up here too, so the decoder refuses padding anywhere but at the end.
    return -1;
}

}  // namespace

// Builds the key in 20-byte blocks, each the XOR of `iterations` chained MACs. A length of 32
// takes two blocks: all 20 bytes of the first and 12 of the second. A length of 0 gives an empty
// key.
Bytes Pbkdf2HmacSha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                     int iterations, std::size_t length) {
    if (iterations < 1) throw CryptoError("PBKDF2: the iteration count must be positive");
    CheckedLength(password.size(), "password");
    CheckedLength(salt.size(), "salt");
    CheckedLength(length, "key length");
    const PadHashedHmacSha1 hmac(password);
    Bytes key(length);
    Bytes block(salt.begin(), salt.end());
    // Room for the block number after the salt; the salt part stays the same for every block.
    block.resize(salt.size() + 4);
    std::array<std::uint8_t, kSha1Size> u{}, t{};
    for (std::size_t done = 0, index = 1; done < length; done += kSha1Size, ++index) {
        // The block number counts from 1 and is written big-endian, so block 1 appends 0, 0, 0, 1.
        for (std::size_t k = 0; k < 4; ++k)
            block[salt.size() + k] = static_cast<std::uint8_t>(index >> (24 - 8 * k));
        hmac.Mac(block, u);
        t = u;
        // Starts at 1 because the MAC of salt and block number was the first iteration; a count of
        // 1 skips this loop.
        for (int i = 1; i < iterations; ++i) {
            hmac.Mac(u, u);
            for (std::size_t k = 0; k < kSha1Size; ++k) t[k] ^= u[k];
        }
        std::copy_n(t.begin(), std::min(kSha1Size, length - done),
                    key.begin() + static_cast<std::ptrdiff_t>(done));
    }
    return key;
}

Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plain) {
    return RunAes256Cbc(true, key, iv, plain);
}

// Padding bytes that were part of the plaintext come back in the result, for the caller to remove.
Bytes Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> cipher) {
    return RunAes256Cbc(false, key, iv, cipher);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Each started group of 3 bytes becomes 4 characters: 5 bytes need 8, plus the NUL, so 9 are
    // reserved and 8 kept.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // EVP_EncodeBlock adds a NUL
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        CheckedLength(bytes.size(), "Base64 input"));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // OpenSSL's block decoder forgives white space and odd padding, so the form is checked here first.
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // Refuses text such as "AB=C", where '=' stands second to last but another character follows
    // it.
    if (padding == 1 && text.back() != '=') return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - padding);
    for (const char c : body) {
        if (Base64Value(c) < 0) return std::nullopt;
    }
    // The bits after the last whole byte must be zero, so that every byte string has one encoding.
    if (padding > 0) {
        // The body has at least two characters here, since the length is a multiple of 4 and the
        // padding at most 2. "QQ==" passes: Q is 16, whose low four bits are zero. "QR==" fails,
        // as R is 17.
        const int last = Base64Value(body.back());
        if ((padding == 1 && (last & 0x3) != 0) || (padding == 2 && (last & 0xF) != 0)) return std::nullopt;
    }
    Bytes bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) return std::nullopt;
    // The block decoder counts padding as zero bytes: "QQ==" decodes to 3, and taking off 2 leaves
    // the single byte 0x41.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

}  // namespace Engine::Crypto

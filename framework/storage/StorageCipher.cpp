#include "framework/storage/StorageCipher.h"

#include <optional>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/Runtime.h"
#include "framework/storage/StorageKeyTexts.h"

namespace Orvex::Architecture::StorageSystem {

namespace {

constexpr int kPbkdf2Iterations = 1000;

// Length of the UTF-8 sequence starting with `lead`; 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        }
        const auto second = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string StorageCipher::AsciiBytes(std::string_view utf8) {
    std::string bytes;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = SequenceLength(lead);
        if (length == 1) {
            bytes += static_cast<char>(lead);
        } else {
            // A code point beyond the basic plane is two UTF-16 units, so two '?'.
            bytes += length == 4 ? "??" : "?";
        }
        i += length == 0 ? 1 : length;
    }
    return bytes;
}

const StorageCipher::KeyMaterial& StorageCipher::keyMaterial() {
    static std::optional<KeyMaterial> material;
    static const bool resetRegistered = (Engine::Runtime::AddResetHook([] { material.reset(); }), true);
    (void)resetRegistered;
    if (!material) {
        const StorageKeyTexts& texts = StorageKeyTexts::Current();
        const std::string& model = Engine::Application::deviceModel();
        material =
            KeyMaterial{model + texts.passphraseSuffix,
                        AsciiBytes(texts.saltPrefix + model + texts.saltSuffix), texts.initializationVector};
    }
    return *material;
}

Engine::Crypto::Bytes StorageCipher::DeriveKey() {
    const KeyMaterial& material = keyMaterial();
    return Engine::Crypto::Pbkdf2HmacSha1(Engine::Crypto::BytesOf(material.password),
                                          Engine::Crypto::BytesOf(material.salt), kPbkdf2Iterations,
                                          Engine::Crypto::kAes256KeySize);
}

std::string StorageCipher::Encrypt(std::string_view plainText) {
    std::string padded(plainText);
    const std::size_t remainder = padded.size() % Engine::Crypto::kAesBlockSize;
    if (remainder != 0) padded.append(Engine::Crypto::kAesBlockSize - remainder, '\0');
    const Engine::Crypto::Bytes key = DeriveKey();
    const Engine::Crypto::Bytes cipher = Engine::Crypto::Aes256CbcEncrypt(
        key, Engine::Crypto::BytesOf(keyMaterial().initializationVector), Engine::Crypto::BytesOf(padded));
    return Engine::Crypto::Base64Encode(cipher);
}

std::string StorageCipher::Decrypt(std::string_view encryptedText) {
    // The key texts are read outside the fallback: a missing key file is an error, not a plain record.
    const Engine::Crypto::Bytes key = DeriveKey();
    const std::optional<Engine::Crypto::Bytes> cipher = Engine::Crypto::Base64Decode(encryptedText);
    if (!cipher || cipher->size() % Engine::Crypto::kAesBlockSize != 0) return std::string(encryptedText);
    Engine::Crypto::Bytes plain;
    try {
        plain = Engine::Crypto::Aes256CbcDecrypt(
            key, Engine::Crypto::BytesOf(keyMaterial().initializationVector), *cipher);
    } catch (const Engine::CryptoError&) {
        return std::string(encryptedText);
    }
    std::string text(plain.begin(), plain.end());
    if (!IsValidUtf8(text)) return std::string(encryptedText);
    text.erase(text.find_last_not_of('\0') + 1);
    return text;
}

}  // namespace Orvex::Architecture::StorageSystem

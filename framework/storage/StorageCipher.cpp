/*
 * Turns record text into Base64 cipher text and back, with a key made from the device model and
 * the configured key texts. Key, IV and padding hold nothing random, so equal plain text gives
 * equal stored text on one device model. The key texts are gathered once and shared by both
 * directions.
 */
#include "framework/storage/StorageCipher.h"

#include <optional>

#include "engine/Application.h"
#include "engine/Crypto.h"
#include "engine/JsonUtf8.h"
#include "engine/ResetHook.h"
#include "framework/storage/StorageKeyTexts.h"

namespace Orvex::Architecture::StorageSystem {

namespace {

// Part of the save format: another count derives another key, and records already stored would no
// longer decrypt.
constexpr int kPbkdf2Iterations = 1000;

// The salt as bytes: every character outside ASCII becomes '?', counted in UTF-16 units as the save
// format defines it.
std::string AsciiBytes(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        const std::size_t length = Engine::JsonUtf8::WellFormedLength(utf8);
        if (length == 1) {
            bytes += utf8.front();
        } else {
            // A code point beyond the basic plane is two UTF-16 units, so two '?'.
            bytes += length == 4 ? "??" : "?";
        }
        utf8.remove_prefix(length == 0 ? 1 : length);
    }
    return bytes;
}

}  // namespace

const StorageCipher::KeyMaterial& StorageCipher::keyMaterial() {
    static std::optional<KeyMaterial> material;
    static const Engine::ResetHook resetHook{[] { material.reset(); }};
    // If fetching the key texts throws, material stays empty and the next call tries again.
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
    // With 16-byte blocks, 20 bytes get 12 NULs, while 32 bytes or an empty text get none. NULs
    // ending the plain text itself cannot be told from padding and are lost on decryption.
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
    // Zero padding gives decryption nothing to verify, so a wrong key usually shows only as
    // malformed UTF-8 here.
    if (!Engine::JsonUtf8::IsWellFormed(text)) return std::string(encryptedText);
    // For "{}" and 14 NULs the last other character is at 1, so erasing starts at 2. With NULs
    // alone, npos + 1 wraps to 0 and the text becomes empty.
    text.erase(text.find_last_not_of('\0') + 1);
    return text;
}

}  // namespace Orvex::Architecture::StorageSystem

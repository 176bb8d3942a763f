#pragma once

#include <string>
#include <string_view>

#include "engine/Crypto.h"

namespace Orvex::Architecture::StorageSystem {

// The cipher of stored records: AES-256-CBC, zero padding to whole blocks, Base64 text. The key is
// PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes) of "<device model><passphrase suffix>" salted with
// "<salt prefix><device model><salt suffix>"; the IV is the 16-character IV text (StorageKeyTexts).
// Because the device model is in the key, records of one device model do not decrypt on another.
class StorageCipher {
public:
    static std::string Encrypt(std::string_view plainText);
    // The plain text without its trailing NULs; on any failure (not Base64, not whole blocks, not UTF-8
    // once decrypted) the input itself, so a record stored as plain JSON still loads.
    static std::string Decrypt(std::string_view encryptedText);

private:
    struct KeyMaterial {
        std::string password;
        std::string salt;
        std::string initializationVector;
    };
    // Built at the first use from the device model and the key texts; cleared by Runtime::Reset.
    static const KeyMaterial& keyMaterial();
    // Derived anew for every call; only the texts it is made from are kept.
    static Engine::Crypto::Bytes DeriveKey();
};

}  // namespace Orvex::Architecture::StorageSystem

#pragma once

#include <filesystem>
#include <string>
#include <tuple>

#include "engine/Json.h"

namespace Orvex::Architecture::StorageSystem {

// The fixed texts the save cipher's key material is built from, kept in a content data file
// (content/data/storage.json) rather than in code:
//   {"passphraseSuffix": 18 characters, "saltPrefix": 6, "saltSuffix": 19, "initializationVector": 16}
// all printable ASCII. A program names the file with UseFile (the content registration does); it is
// read once, at the first use of the cipher.
struct StorageKeyTexts {
    std::string passphraseSuffix;
    std::string saltPrefix;
    std::string saltSuffix;
    std::string initializationVector;

    static auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("passphraseSuffix", &StorageKeyTexts::passphraseSuffix),
            Engine::JsonField("saltPrefix", &StorageKeyTexts::saltPrefix),
            Engine::JsonField("saltSuffix", &StorageKeyTexts::saltSuffix),
            Engine::JsonField("initializationVector", &StorageKeyTexts::initializationVector));
    }

    // Reads and checks a key-texts file; a missing or malformed file throws std::runtime_error naming
    // the file (and the field).
    static StorageKeyTexts Read(const std::filesystem::path& file);

    // The file Current() reads; setting it drops texts read from another file.
    static void UseFile(std::filesystem::path file);
    // The texts of the file set with UseFile, read at the first call.
    static const StorageKeyTexts& Current();
};

}  // namespace Orvex::Architecture::StorageSystem

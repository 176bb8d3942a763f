/*
 * Keeps one chosen key-texts file and its parsed contents as state shared by the whole process.
 * UseFile only records the path, so a missing or malformed file shows up at the first Current
 * call. Current fills the state through Read, which itself leaves that state alone.
 */
#include "framework/storage/StorageKeyTexts.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/ResetHook.h"

namespace Orvex::Architecture::StorageSystem {

namespace {

void CheckLength(const std::filesystem::path& file, std::string_view field, const std::string& text,
                 std::size_t length) {
    bool printableAscii = true;
    // Bytes from 0x80 up fail either way: as negative values where char is signed, as too large
    // where it is not.
    for (const char c : text) printableAscii = printableAscii && c >= 0x20 && c < 0x7F;
    // The texts are key material: the message gives their size, never their content.
    if (text.size() != length || !printableAscii) {
        throw std::runtime_error("Storage key texts " + file.string() + ": \"" + std::string(field) +
                                 "\" must be " + std::to_string(length) +
                                 " printable ASCII characters, found " + std::to_string(text.size()) +
                                 (printableAscii ? " characters" : " bytes, not all ASCII"));
    }
}

struct Selected {
    std::optional<std::filesystem::path> file;
    std::optional<StorageKeyTexts> texts;
};

// The chosen file and its texts; Runtime::Reset forgets both.
Selected& selected() {
    static Selected state;
    // Being static, the hook is constructed once, on the first call.
    static const Engine::ResetHook resetHook{[] { state = {}; }};
    return state;
}

}  // namespace

StorageKeyTexts StorageKeyTexts::Read(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("Storage key texts " + file.string() + ": cannot open the file");
    std::ostringstream text;
    text << stream.rdbuf();
    StorageKeyTexts texts;
    try {
        texts = Engine::FromJson<StorageKeyTexts>(text.str());
    } catch (const std::exception& error) {
        // Rethrown to add the path, which the parser is not given.
        throw std::runtime_error("Storage key texts " + file.string() + ": " + error.what());
    }
    CheckLength(file, "passphraseSuffix", texts.passphraseSuffix, 18);
    CheckLength(file, "saltPrefix", texts.saltPrefix, 6);
    CheckLength(file, "saltSuffix", texts.saltSuffix, 19);
    CheckLength(file, "initializationVector", texts.initializationVector, 16);
    return texts;
}

void StorageKeyTexts::UseFile(std::filesystem::path file) {
    // Even the same path drops the texts, so references returned by Current must not be kept
    // across this call.
    selected() = {std::move(file), std::nullopt};
}

const StorageKeyTexts& StorageKeyTexts::Current() {
    Selected& state = selected();
    if (!state.texts) {
        if (!state.file) {
            throw std::runtime_error(
                "Storage key texts: no file given (StorageKeyTexts::UseFile, normally "
                "content/data/storage.json)");
        }
        // If Read throws, texts stays empty and the next call tries the file again.
        state.texts = Read(*state.file);
    }
    return *state.texts;
}

}  // namespace Orvex::Architecture::StorageSystem

/*
 * Checks how the key texts are read from a JSON file: the shipped file passes, malformed ones give
 * an error naming the file and the problem, and Current fails until UseFile has named a file. The
 * bad contents are written in turn to one temporary path and read back through a helper that turns
 * the exception into text.
 */
#include "framework/storage/StorageKeyTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using Orvex::Architecture::StorageSystem::StorageKeyTexts;

std::string ErrorReading(const fs::path& file) {
    try {
        StorageKeyTexts::Read(file);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // A normal return becomes a text that contains neither the path nor an expected message, so
    // the checks fail and print it.
    return "no error";
}

TEST(StorageKeyTexts, TheShippedFileIsValid) {
    const StorageKeyTexts texts =
        StorageKeyTexts::Read(fs::path(GRAVLO_SOURCE_DIR) / "content/data/storage.json");
    EXPECT_EQ(texts.initializationVector.size(), 16u);
}

TEST(StorageKeyTexts, ABadFileIsAnErrorNamingTheFileAndField) {
    // The process id keeps test runs going on at the same time from writing to the same file.
    const fs::path file =
        fs::temp_directory_path() / ("gravlo-key-texts-" + std::to_string(getpid()) + ".json");
    // Has no braces, so a case can add its own fourth field; the first case leaves out the closing
    // brace to break the JSON.
    const std::string valid =
        R"("passphraseSuffix":"abcdefghijklmnopqr","saltPrefix":"abcdef","saltSuffix":"abcdefghijklmnopqrs")";
    const std::pair<std::string, std::string> cases[] = {
        {"{" + valid + R"(,"initializationVector":"0123456789abcdef")", "Invalid JSON"},
        {"{" + valid + "}", R"("initializationVector" must be 16 printable ASCII characters, found 0)"},
        {"{" + valid + R"(,"initializationVector":"0123456789abcdeF0"})", "found 17 characters"},
        {"{" + valid + R"(,"initializationVector":"0123456789abcd\u00e9"})", "not all ASCII"},
        {"{" + valid + R"(,"initializationVector":16})", "JSON field 'initializationVector'"},
    };
    for (const auto& [content, message] : cases) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read. Opening it also truncates the previous case.
        std::ofstream(file) << content;
        const std::string error = ErrorReading(file);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    fs::remove(file);
    EXPECT_NE(ErrorReading(file).find("cannot open"), std::string::npos);
}

TEST(StorageKeyTexts, CurrentNeedsAFile) {
    // Holds only while no UseFile call is in effect, so it has to stand before the one below.
    EXPECT_THROW(StorageKeyTexts::Current(), std::runtime_error);
    StorageKeyTexts::UseFile(fs::path(GRAVLO_SOURCE_DIR) / "tests/data/storage-keys.json");
    EXPECT_EQ(StorageKeyTexts::Current().saltPrefix, "nQ4#zb");
}

}  // namespace

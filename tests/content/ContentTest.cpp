// The data files every start-up reads before the scene exists: a missing or bad one stops the start
// naming the file and the field.

#include "content/Content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/game/skins/SkinsScene.h"

namespace {

// Each row overwrites or deletes one file below the test's content folder, and the registration
// has to throw a message holding that file's path, a colon and the row's text.
struct BadDataFile {
    const char* name;
    const char* file;                 // under data/
    // An empty string would not mean the same: it leaves a file with no text in place.
    std::optional<std::string> text;  // none: the file is missing
    // When this is empty, the path and the colon after it are all that has to match, so such a row
    // leaves the wording open.
    const char* named;                // in the error, after the file's name
};

class StartupDataFile : public ::testing::TestWithParam<BadDataFile> {};

TEST_P(StartupDataFile, StopsTheRegistrationNamingTheFileAndField) {
    const BadDataFile& test = GetParam();
    Testing::ContentCopy content;
    const std::filesystem::path file = content.folder() / "data" / test.file;
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // registration reads it.
    if (test.text)
        std::ofstream(file) << *test.text;
    else
        std::filesystem::remove(file);
    try {
        Gravlo::Content::RegisterAll(content.folder());
        // FAIL() returns from the test, so a registration that succeeds never gets as far as the
        // message check.
        FAIL() << "registered a bad " << test.file;
    } catch (const std::exception& error) {
        const std::string what = error.what();
        // Path and field are searched as one string: a message that names the field under another
        // file does not count.
        EXPECT_NE(what.find(file.string() + ": " + test.named), std::string::npos) << what;
    }
}

// These are members without their braces, so a row can close the object at once or add an
// initializationVector first.
constexpr const char* kKeyTexts =
    R"("passphraseSuffix": "pb6:8=bc+fCE0YW25R", "saltPrefix": "M~^rms", "saltSuffix": "93uR?ucI6&G?@0.RjW9")";

// 1e999 is valid JSON syntax but lies above the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupDataFile,
    ::testing::Values(BadDataFile{"KeyTextsMissing", "storage.json", std::nullopt, "cannot open the file"},
                      BadDataFile{"KeyTextsNotJson", "storage.json", "{\"saltPrefix\": ", ""},
                      BadDataFile{"KeyTextsWithoutTheVector", "storage.json",
                                  std::string("{") + kKeyTexts + "}", "\"initializationVector\" must be 16"},
                      BadDataFile{"KeyTextsWithANumberBeyondDoubleRange", "storage.json",
                                  std::string("{") + kKeyTexts + R"(, "initializationVector": 1e999})", ""},
                      BadDataFile{"AdsWithoutABreakTime", "ADSSettingsAdvora.json", R"({"m_breakTime": 0})",
                                  "m_breakTime: must be a positive number of seconds"},
                      BadDataFile{"AdsWithANegativeBreakTime", "ADSSettingsAdvora.json",
                                  R"({"m_breakTime": -5})",
                                  "m_breakTime: must be a positive number of seconds"},
                      BadDataFile{"AdsWithABreakTimeBeyondDoubleRange", "ADSSettingsAdvora.json",
                                  R"({"m_breakTime": 1e999})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

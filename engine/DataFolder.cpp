/*
 * Finds the per-user data folder in two parts: a folder name, set by the program or folded from
 * the product name, and a base directory read from the environment. Path asks Location, which
 * reaches Default and FolderName only when no folder has been set with Set. No result is cached,
 * so a name or variable changed later moves the folder for every call after it.
 */
#include "engine/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/Application.h"

namespace Engine {

namespace {

// An environment variable that holds an absolute path; relative values are ignored, as the XDG base
// directory rules ask.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

bool IsAsciiAlphanumeric(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void DataFolder::SetFolderName(std::string name) {
    // The length 3 keeps the NUL in the searched set; without it the view would end before it. An
    // empty name is refused because an empty folderName_ means that none was set.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument("DataFolder::SetFolderName: \"" + name +
                                    "\" is not a folder name (one path component, not . or ..)");
    folderName_ = std::move(name);
}

// A skipped character only marks a gap, and the '-' is written when a kept character follows, so
// none leads or trails: "..Foo & Bar!" gives "foo-bar". Leading dots are dropped, so the result
// can never be "." or "..".
std::string DataFolder::FoldName(std::string_view productName) {
    std::string folded;
    bool gap = false;
    for (const char ch : productName) {
        // Where char is signed, UTF-8 bytes would be negative and fail the 0x80 test without this
        // cast.
        const auto c = static_cast<unsigned char>(ch);
        if (IsAsciiAlphanumeric(c) || c == '_' || c >= 0x80 || (c == '.' && !folded.empty())) {
            if (gap && !folded.empty()) folded += '-';
            gap = false;
            folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        } else {
            gap = true;
        }
    }
    return folded;
}

std::string DataFolder::FolderName() {
    if (!folderName_.empty()) return folderName_;
    const std::string& product = Application::productName();
    std::string folded = FoldName(product);
    if (!folded.empty()) return folded;
    // Tells a missing product name from one that folds to nothing, such as "!!!".
    if (product.empty())
        throw std::logic_error(
            "No data folder name: the program names itself once at start-up, with "
            "Engine::Application::SetProductName(\"Your Game\") or "
            "Engine::DataFolder::SetFolderName(\"your-game\"), "
            "or sets the folder itself with Engine::DataFolder::Set(folder)");
    throw std::logic_error(
        "No data folder name: the product name \"" + product +
        "\" leaves none; call Engine::DataFolder::SetFolderName(\"your-game\") at start-up");
}

std::filesystem::path DataFolder::Default() {
    // Asked first, so a missing name is reported whatever the environment holds.
    const std::string name = FolderName();
    if (const auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / name;
    if (const auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / name;
    throw std::runtime_error("No data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

std::filesystem::path DataFolder::Path() {
    const std::filesystem::path folder = Location();
    std::error_code error;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

}  // namespace Engine

#include "engine/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine {

namespace {

// An environment variable that holds an absolute path; relative values are ignored, as the XDG base
// directory rules ask.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    if (const auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / folderName_;
    if (const auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / folderName_;
    throw std::runtime_error("No data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path");
}

std::filesystem::path DataFolder::Path() {
    const std::filesystem::path folder = Location();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

}  // namespace Engine

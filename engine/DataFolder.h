#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The per-user folder for saves and logs: "$XDG_DATA_HOME/<name>", else "~/.local/share/<name>", the
// name being the application's folder name ("gravlo" unless a program sets its own), unless a program
// sets another folder (the SDL back end uses SDL's pref path, the tools take --data-dir). The folder is
// created when first asked for.
class DataFolder {
public:
    static void Set(std::filesystem::path folder) { override_ = std::move(folder); }
    // The application's own folder name under the per-user data home.
    static void SetFolderName(std::string name) { folderName_ = std::move(name); }
    // The folder, created if missing; throws std::runtime_error when there is none to be had.
    static std::filesystem::path Path();
    // A file inside the folder (the folder is created, the file is not).
    static std::filesystem::path File(std::string_view name) { return Path() / name; }
    // Where the folder is, without creating it.
    static std::filesystem::path Location() { return override_ ? *override_ : Default(); }
    // Where the folder is by default, from the environment.
    static std::filesystem::path Default();

    static void Reset() {
        override_.reset();
        folderName_ = kDefaultFolderName;
    }

private:
    static constexpr const char* kDefaultFolderName = "gravlo";
    static inline std::optional<std::filesystem::path> override_;
    static inline std::string folderName_ = kDefaultFolderName;
};

}  // namespace Engine
